#include "game/loot/SaveFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <map>
#include <stdexcept>
#include <system_error>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using platform::FieldVisitor;

// Float members print in shortest round-trip form with ".0" on whole values; members keep order.
using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;
// Reading needs no order, and a sorted map keeps a hostile object with many keys cheap.
using ReadJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// The record classes use only bools, ints, floats, strings, lists and nested records.
[[noreturn]] void UnsupportedField(std::string_view name) {
    throw std::logic_error("save records hold no field of this kind: " + std::string(name));
}

// The visitors of the save form: the field kinds save records never hold are a programming error.
class SaveRecordVisitor : public FieldVisitor {
public:
    using FieldVisitor::Visit;
    void Visit(std::string_view name, platform::Vector2&) override { UnsupportedField(name); }
    void Visit(std::string_view name, platform::Vector3&) override { UnsupportedField(name); }
    void Visit(std::string_view name, platform::Vector4&) override { UnsupportedField(name); }
    void Visit(std::string_view name, platform::Quaternion&) override { UnsupportedField(name); }
    void Visit(std::string_view name, platform::Color&) override { UnsupportedField(name); }
    void VisitEnum(std::string_view name, int&, platform::EnumNames) override { UnsupportedField(name); }
    void VisitObject(std::string_view name, platform::Ref<platform::GameObject>&) override {
        UnsupportedField(name);
    }
    void VisitComponent(std::string_view name, platform::ComponentRefAccess&) override {
        UnsupportedField(name);
    }
    void VisitAsset(std::string_view name, platform::AssetRefBase&) override { UnsupportedField(name); }
    void VisitEvent(std::string_view name, platform::EventBinding&) override { UnsupportedField(name); }
};

class SaveWriter final : public SaveRecordVisitor {
public:
    using SaveRecordVisitor::Visit;
    explicit SaveWriter(SaveJson& root) : slot_(&root) {}

    void Visit(std::string_view name, bool& value) override { Slot(name) = value; }
    void Visit(std::string_view name, int& value) override { Slot(name) = value; }
    void Visit(std::string_view name, float& value) override {
        // A non-finite float would print as null and make the file unreadable.
        if (!std::isfinite(value)) {
            platform::Log::Error("Save: the member '{}' is not a finite number; written as 0.0", name);
            Slot(name) = 0.f;
            return;
        }
        Slot(name) = value;
    }
    void Visit(std::string_view name, std::string& value) override {
        if (value.empty())
            Slot(name) = nullptr;
        else
            Slot(name) = value;
    }
    void VisitList(std::string_view name, platform::ListAccess& list) override {
        SaveJson& array = Slot(name);
        array = SaveJson::array();
        array.get_ref<SaveJson::array_t&>().reserve(list.size());
        SaveJson* const outer = slot_;
        for (size_t i = 0; i < list.size(); ++i) {
            array.push_back(nullptr);
            slot_ = &array.back();
            list.VisitElement(*this, i);
        }
        slot_ = outer;
    }

    void VisitRecord(std::string_view name, platform::RecordAccess& record) override {
        SaveJson& object = Slot(name);
        object = SaveJson::object();
        SaveJson* const outer = slot_;
        slot_ = &object;
        record.VisitFields(*this);
        slot_ = outer;
    }

private:
    // A member of the object being written, or (no name) the list element being written.
    SaveJson& Slot(std::string_view name) {
        if (name.empty()) return *slot_;
        return slot_->get_ref<SaveJson::object_t&>().emplace(std::string(name), nullptr).first->second;
    }

    SaveJson* slot_;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

class SaveReader final : public SaveRecordVisitor {
public:
    using SaveRecordVisitor::Visit;
    explicit SaveReader(const ReadJson& element) : node_(&element) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    void Visit(std::string_view name, bool& value) override {
        const ReadJson* member = Member(name);
        if (!member) return;
        if (!member->is_boolean()) return Fail(name, "expected true or false");
        value = member->get<bool>();
    }

    void Visit(std::string_view name, int& value) override {
        const ReadJson* member = Member(name);
        if (!member) return;
        std::optional<int> read = AsInt(*member);
        if (!read) return Fail(name, "expected a whole number within 32 bits");
        value = *read;
    }

    void Visit(std::string_view name, float& value) override {
        const ReadJson* member = Member(name);
        if (!member) return;
        if (!member->is_number()) return Fail(name, "expected a number");
        const float read = member->get<float>();
        if (!std::isfinite(read)) return Fail(name, "the number is out of range");
        value = read;
    }

    void Visit(std::string_view name, std::string& value) override {
        const ReadJson* member = Member(name);
        if (!member) return;
        if (member->is_null())
            value.clear();
        else if (member->is_string())
            value = member->get_ref<const std::string&>();
        else
            Fail(name, "expected a string or null");
    }

    void VisitList(std::string_view name, platform::ListAccess& list) override {
        const ReadJson* member = Member(name);
        if (!member || member->is_null()) return;
        if (!member->is_array()) return Fail(name, "expected a list");
        if (member->size() > SaveFile::kMaxListLength) return Fail(name, "the list is too long");
        list.Resize(member->size());
        const ReadJson* const outer = node_;
        path_.emplace_back(name);
        for (size_t i = 0; i < member->size() && !failed(); ++i) {
            node_ = &(*member)[i];
            path_.push_back("[" + std::to_string(i) + "]");
            list.VisitElement(*this, i);
            path_.pop_back();
        }
        path_.pop_back();
        node_ = outer;
    }

    void VisitRecord(std::string_view name, platform::RecordAccess& record) override {
        const ReadJson* member = Member(name);
        if (!member) return;
        // Only a list element must be a record; a null member keeps its default.
        if (member->is_null() && !name.empty()) return;
        if (!member->is_object()) return Fail(name, "expected an object");
        const ReadJson* const outer = node_;
        node_ = member;
        if (!name.empty()) path_.emplace_back(name);
        record.VisitFields(*this);
        if (!name.empty()) path_.pop_back();
        node_ = outer;
    }

private:
    static std::optional<int> AsInt(const ReadJson& member) {
        constexpr auto kMin = std::numeric_limits<int>::min();
        constexpr auto kMax = std::numeric_limits<int>::max();
        if (member.is_number_unsigned()) {
            const auto read = member.get<std::uint64_t>();
            if (read <= static_cast<std::uint64_t>(kMax)) return static_cast<int>(read);
        } else if (member.is_number_integer()) {
            const auto read = member.get<std::int64_t>();
            if (read >= kMin && read <= kMax) return static_cast<int>(read);
        } else if (member.is_number_float()) {
            // 20.0 for an integer is accepted, as other writers may print it so.
            const double read = member.get<float>();
            if (std::isfinite(read) && std::floor(read) == read && read >= kMin && read <= kMax)
                return static_cast<int>(read);
        }
        return std::nullopt;
    }

    // The member `name` of the current object (exact name first, then ignoring case), or the
    // current list element when `name` is empty; nullptr when absent or after a failure.
    const ReadJson* Member(std::string_view name) const {
        if (failed()) return nullptr;
        if (name.empty()) return node_;
        const auto& members = node_->get_ref<const ReadJson::object_t&>();
        if (auto exact = members.find(std::string(name)); exact != members.end()) return &exact->second;
        for (const auto& [key, value] : members)
            if (EqualsIgnoringCase(key, name)) return &value;
        return nullptr;
    }

    void Fail(std::string_view name, std::string_view what) {
        if (failed()) return;
        std::string where;
        for (const std::string& part : path_) {
            if (!where.empty() && part.front() != '[') where += '.';
            where += part;
        }
        if (!name.empty()) where += (where.empty() ? "" : ".") + std::string(name);
        error_ = (where.empty() ? std::string("record") : where) + ": " + std::string(what);
    }

    const ReadJson* node_;
    std::vector<std::string> path_;
    std::string error_;
};

// Values the game cannot have written: counts and indexes below zero.
std::string CheckRanges(const DataHandler::AllData& record) {
    if (record.Xp < 0) return "Xp is negative";
    if (record.TotalCurrentLevelXp < 0) return "TotalCurrentLevelXp is negative";
    if (record.Level < 0) return "Level is negative";
    if (record.GameLevels < 0) return "GameLevels is negative";
    for (const auto& done : record.CompleteLevels)
        if (done.LevelNumber < 0) return "CompleteLevels: a LevelNumber is negative";
    for (const auto& category : record.InevtoryData)
        for (const auto& item : category.Items)
            if (item.Quantity < 0) return "InevtoryData: a Quantity is negative";
    return {};
}

// The deepest nesting of lists and objects, counted outside strings, so that hostile nesting is
// refused before a document tree is built for it.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// Moves a damaged file out of the way under a name that says what it is; never replaces another
// such file. Falls back to a copy when it cannot be renamed. Empty when both fail.
fs::path SetAside(const fs::path& path) {
    const std::string stem = ".damaged-" + TimeStamp();
    fs::path aside = WithSuffix(path, stem);
    for (int n = 2; fs::exists(aside); ++n) aside = WithSuffix(path, stem + "-" + std::to_string(n));
    std::error_code failure;
    fs::rename(path, aside, failure);
    if (!failure) return aside;
    platform::Log::Error("Save: could not move '{}' aside: {}", path.string(), failure.message());
    fs::copy_file(path, aside, failure);
    if (!failure) return aside;
    platform::Log::Error("Save: could not copy '{}' aside: {}", path.string(), failure.message());
    return {};
}

// Puts the good backup back as the save file, leaving the backup itself in place, so that every
// moment of the next save still has one good copy on disk.
void RestoreFromBackup(const fs::path& path, const fs::path& backup) {
    const fs::path temporary = WithSuffix(path, ".tmp");
    std::error_code failure;
    fs::copy_file(backup, temporary, fs::copy_options::overwrite_existing, failure);
    if (!failure) fs::rename(temporary, path, failure);
    if (failure)
        platform::Log::Error("Save: could not restore '{}' from its backup: {}", path.string(),
                             failure.message());
}

std::optional<SaveFile::SaveList> ReadFile(const fs::path& path, std::string& reason) {
    std::error_code failure;
    const auto size = fs::file_size(path, failure);
    if (!failure && size > SaveFile::kMaxFileBytes) {
        reason = "the file is too large (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    const std::optional<std::string> text = platform::Files::ReadAllText(path);
    if (!text) {
        reason = "the file cannot be read";
        return std::nullopt;
    }
    return SaveFile::FromText(*text, reason);
}

std::string Notice(bool restored, const std::vector<fs::path>& setAside) {
    std::string text = restored ? "Your saved game could not be read, so the last good copy of it was loaded."
                                : "Your saved game could not be read, so a new game was started.";
    if (!setAside.empty())
        text += " The damaged file was kept as " + setAside.front().filename().string() + ".";
    return text;
}

}  // namespace

std::string SaveFile::ToText(const SaveList& list) {
    SaveJson root = SaveJson::array();
    SaveWriter writer(root);
    auto& records = const_cast<SaveList&>(list);  // visitors take fields by reference; the writer only reads
    platform::Field(writer, "", records);
    return root.dump(-1, ' ', false, SaveJson::error_handler_t::replace);
}

std::optional<SaveFile::SaveList> SaveFile::FromText(std::string_view text, std::string& reason) {
    if (text.size() > kMaxFileBytes) {
        reason = "the text is too large";
        return std::nullopt;
    }
    if (NestingDepth(text) > kMaxDepth) {
        reason = "the text is nested too deeply";
        return std::nullopt;
    }
    ReadJson root;
    try {
        root = ReadJson::parse(text.begin(), text.end());
    } catch (const std::exception& failure) {
        reason = failure.what();
        return std::nullopt;
    }
    if (!root.is_array()) {
        reason = "the text is not a list of save records";
        return std::nullopt;
    }
    if (root.empty() || root.size() > kMaxListLength) {
        reason = root.empty() ? "the list holds no save record" : "the list is too long";
        return std::nullopt;
    }
    SaveList list(root.size());
    for (size_t i = 0; i < root.size(); ++i) {
        if (!root[i].is_object()) {
            reason = "element " + std::to_string(i) + " is not a save record";
            return std::nullopt;
        }
        SaveReader reader(root[i]);
        list[i].Reflect(reader);
        std::string problem = reader.failed() ? reader.error() : CheckRanges(list[i]);
        if (!problem.empty()) {
            reason = "element " + std::to_string(i) + ": " + problem;
            return std::nullopt;
        }
    }
    return list;
}

bool SaveFile::Save(const fs::path& path, const SaveList& list, std::string* error) {
    return platform::Files::WriteAtomic(path, ToText(list), error);
}

SaveFile::LoadResult SaveFile::Load(const fs::path& path) {
    using platform::Files;
    LoadResult result;
    const bool hadFile = Files::Exists(path);
    if (hadFile) {
        std::string reason;
        if (auto list = ReadFile(path, reason)) {
            result.outcome = Outcome::Loaded;
            result.data = std::move(*list);
            return result;
        }
        const fs::path aside = SetAside(path);
        if (!aside.empty()) result.setAside.push_back(aside);
        platform::Log::Error("Save file '{}' could not be read ({}); kept as '{}'", path.string(), reason,
                             aside.string());
    }

    const fs::path backup = Files::BackupPath(path);
    const bool hadBackup = Files::Exists(backup);
    if (hadBackup) {
        std::string reason;
        if (auto list = ReadFile(backup, reason)) {
            RestoreFromBackup(path, backup);
            result.outcome = Outcome::RestoredFromBackup;
            result.data = std::move(*list);
            result.notice = Notice(true, result.setAside);
            platform::Log::Warning("Save file '{}' restored from its backup", path.string());
            return result;
        }
        const fs::path aside = SetAside(backup);
        if (!aside.empty()) result.setAside.push_back(aside);
        platform::Log::Error("Save backup '{}' could not be read ({}); kept as '{}'", backup.string(), reason,
                             aside.string());
    }

    if (!hadFile && !hadBackup) return result;  // a first run
    result.outcome = Outcome::StartedNewGame;
    result.notice = Notice(false, result.setAside);
    return result;
}
