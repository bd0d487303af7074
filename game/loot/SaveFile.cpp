/*
 * Turns a list of save records into JSON text and back, and keeps that text on disk with a backup
 * and a temporary file beside it. The records describe themselves through Reflect, so one writing
 * and one reading visitor serve them all; both move a pointer down the JSON as lists and records
 * nest, and put it back afterwards. A value of the wrong type rejects the whole text, while a
 * number out of range is brought into range with a warning. Load tries the save file, then a
 * leftover temporary, then the backup, and moves an unreadable save or backup aside under another
 * name.
 */
#include "game/loot/SaveFile.h"

#include <fmt/core.h>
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
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;
using platform::FieldVisitor;

// Float members print in shortest round-trip form with ".0" on whole values; members keep order.
using SaveJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;
// Reading needs no order, and a sorted map keeps a hostile object with many keys cheap. Numbers
// are read as doubles so that one beyond a float's range is seen, and brought into it.
using ReadJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, double>;

// The record classes use only bools, ints, floats, strings, lists and nested records.
[[noreturn]] void UnsupportedField(std::string_view name) {
    // FromText catches only what the parser throws, so this passes through it to the caller
    // instead of being taken for a damaged save.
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

// slot_ points at the JSON value being filled: the root, the object of the record being visited,
// or a list element. An empty name means that value itself, so a list of records needs no case of
// its own.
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
        // The reader turns null back into an empty string, so the value survives a round trip.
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
            // The pointer is taken after the push and the element is finished before the next one,
            // so a growing array cannot leave it dangling.
            slot_ = &array.back();
            list.VisitElement(*this, i);
        }
        slot_ = outer;
    }

    void VisitRecord(std::string_view name, platform::RecordAccess& record) override {
        SaveJson& object = Slot(name);
        object = SaveJson::object();
        // The enclosing position is kept on the stack, so records nest to any depth and the fields
        // after this one land in the right object.
        SaveJson* const outer = slot_;
        slot_ = &object;
        record.VisitFields(*this);
        slot_ = outer;
    }

private:
    // A member of the object being written, or (no name) the list element being written.
    SaveJson& Slot(std::string_view name) {
        if (name.empty()) return *slot_;
        // An ordered_map keeps its members in a vector, so adding one may move the others: the
        // returned reference holds only until the next member is added to the same object. Nested
        // visits add to the inner object, which leaves the outer reference valid. A name already
        // present gives back its existing member.
        return slot_->get_ref<SaveJson::object_t&>().emplace(std::string(name), nullptr).first->second;
    }

    SaveJson* slot_;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z; other bytes must match exactly, so the result does not depend on the
        // locale.
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// The first failure sticks: Member then returns nullptr, so the remaining fields are skipped and
// the first message is the one reported. A member absent from the JSON leaves its field as it was,
// which is how newly made records keep their defaults.
class SaveReader final : public SaveRecordVisitor {
public:
    using SaveRecordVisitor::Visit;
    SaveReader(const ReadJson& element, std::vector<std::string>& warnings)
        : node_(&element), warnings_(warnings) {}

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
        std::optional<double> read = AsWholeNumber(*member);
        if (!read) return Fail(name, "expected a whole number");
        constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
        if (*read < kMin || *read > kMax) Warn(name, *member, *read < kMin ? "its minimum" : "its maximum");
        // A double holds every int exactly, so the clamp loses nothing. With a 32-bit int,
        // 3000000000 becomes 2147483647 with a warning, while 2.5 has already failed above.
        value = static_cast<int>(std::clamp(*read, kMin, kMax));
    }

    void Visit(std::string_view name, float& value) override {
        const ReadJson* member = Member(name);
        if (!member) return;
        if (!member->is_number()) return Fail(name, "expected a number");
        const double read = member->get<double>();
        if (!std::isfinite(read)) return Fail(name, "the number is out of range");
        constexpr double kMax = std::numeric_limits<float>::max();
        if (std::fabs(read) > kMax) Warn(name, *member, read < 0 ? "its minimum" : "its maximum");
        // Clamped before the cast, because converting a double beyond a float's range is
        // undefined. 1e39 becomes the largest float, about 3.4e38, and -1e39 its negative.
        value = static_cast<float>(std::clamp(read, -kMax, kMax));
    }

    void Visit(std::string_view name, std::string& value) override {
        const ReadJson* member = Member(name);
        if (!member) return;
        // Null clears the string because the writer uses null for an empty one; a null list or
        // record member leaves its field alone.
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
        // Checked before Resize, so an overlong list is refused before records are made for it.
        if (member->size() > SaveFile::kMaxListLength) return Fail(name, "the list is too long");
        list.Resize(member->size());
        const ReadJson* const outer = node_;
        path_.emplace_back(name);
        // Stops at the first element that fails. The index goes on the path as its own part, and a
        // record inside the list adds none, so a bad value is reported like Items[2].Quantity.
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
    // Any whole number, as a double: ranges are judged by the caller. 20.0 for an integer is
    // accepted, as other writers may print it so.
    static std::optional<double> AsWholeNumber(const ReadJson& member) {
        // Asked first because is_number_integer is also true for unsigned values, and one of 2^63
        // or more would turn negative when read as a signed integer.
        if (member.is_number_unsigned()) return static_cast<double>(member.get<std::uint64_t>());
        if (member.is_number_integer()) return static_cast<double>(member.get<std::int64_t>());
        if (member.is_number_float()) {
            const double read = member.get<double>();
            // Infinity equals its own floor, so it has to be ruled out separately. A huge whole
            // number such as 1e300 passes here and is clamped by the caller.
            if (std::isfinite(read) && std::floor(read) == read) return read;
        }
        return std::nullopt;
    }

    void Warn(std::string_view name, const ReadJson& member, std::string_view limit) {
        warnings_.push_back(Where(name) + " was " + member.dump() + ", beyond what it can hold; set to " +
                            std::string(limit));
    }

    // The member `name` of the current object (exact name first, then ignoring case), or the
    // current list element when `name` is empty; nullptr when absent or after a failure.
    const ReadJson* Member(std::string_view name) const {
        if (failed()) return nullptr;
        if (name.empty()) return node_;
        // node_ must be an object when a name is given: FromText checks each element of the root
        // and VisitRecord each nested record before moving node_ there.
        const auto& members = node_->get_ref<const ReadJson::object_t&>();
        // With both "level" and "Level" present, the field Level takes "Level". When neither
        // matches exactly, the loop takes the first match in sorted key order, so "LEVEL" comes
        // before "level".
        if (auto exact = members.find(std::string(name)); exact != members.end()) return &exact->second;
        for (const auto& [key, value] : members)
            if (EqualsIgnoringCase(key, name)) return &value;
        return nullptr;
    }

    std::string Where(std::string_view name) const {
        std::string where;
        for (const std::string& part : path_) {
            // Index parts join without a dot: the parts Items, [2] and the name Quantity give
            // Items[2].Quantity.
            if (!where.empty() && part.front() != '[') where += '.';
            where += part;
        }
        if (!name.empty()) where += (where.empty() ? "" : ".") + std::string(name);
        return where.empty() ? std::string("record") : where;
    }

    void Fail(std::string_view name, std::string_view what) {
        if (!failed()) error_ = Where(name) + ": " + std::string(what);
    }

    const ReadJson* node_;
    std::vector<std::string>& warnings_;
    std::vector<std::string> path_;
    std::string error_;
};

// Amounts and counts the game never makes negative: a hand-edited value below zero becomes 0.
template <class Number>
void NotNegative(Number& value, std::string_view where, std::vector<std::string>& warnings) {
    if (value >= 0) return;
    warnings.push_back(fmt::format("{} was {}, below zero; set to 0", where, value));
    value = 0;
}

// Runs on the filled record, after the reader has fitted each number to its field's type. A
// GameCash of -50 fits the type and passes the reader, and becomes 0 here with a warning.
void ClampRanges(DataHandler::AllData& record, std::vector<std::string>& warnings) {
    NotNegative(record.GameCash, "GameCash", warnings);
    NotNegative(record.Xp, "Xp", warnings);
    NotNegative(record.TotalCurrentLevelXp, "TotalCurrentLevelXp", warnings);
    NotNegative(record.Level, "Level", warnings);
    NotNegative(record.GameLevels, "GameLevels", warnings);
    for (size_t i = 0; i < record.CompleteLevels.size(); ++i)
        NotNegative(record.CompleteLevels[i].LevelNumber,
                    "CompleteLevels[" + std::to_string(i) + "].LevelNumber", warnings);
    for (size_t c = 0; c < record.InevtoryData.size(); ++c) {
        auto& items = record.InevtoryData[c].Items;
        for (size_t i = 0; i < items.size(); ++i)
            NotNegative(items[i].Quantity,
                        "InevtoryData[" + std::to_string(c) + "].Items[" + std::to_string(i) + "].Quantity",
                        warnings);
    }
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, where localtime would share a static one between
    // threads.
    localtime_r(&now, &local);
    char text[32];
    // Year first, so the names sort by time. Two stamps within one second are equal, which
    // SetAside resolves with a counter.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    // Appends to the file name itself; the / operator would make the suffix a child of the path.
    result += suffix;
    return result;
}

// Moves a damaged file (or a folder in a save file's place) out of the way under a name that says
// what it is; never replaces another such file. Falls back to a copy when a file cannot be
// renamed. Empty when both fail.
fs::path SetAside(const fs::path& path) {
    const std::string stem = ".damaged-" + TimeStamp();
    fs::path aside = WithSuffix(path, stem);
    std::error_code failure;
    // symlink_status looks at the link and not its target, so a dangling link counts as a taken
    // name too. The first name has no number; the next ones end in -2, -3 and so on.
    for (int n = 2; fs::exists(fs::symlink_status(aside, failure)); ++n)
        aside = WithSuffix(path, stem + "-" + std::to_string(n));
    fs::rename(path, aside, failure);
    if (!failure) return aside;
    platform::Log::Error("Save: could not move '{}' aside: {}", path.string(), failure.message());
    // Copies regular files only and fails if the target exists, so a folder that cannot be renamed
    // stays where it is. After a copy the original also remains in place.
    fs::copy_file(path, aside, failure);
    if (!failure) return aside;
    platform::Log::Error("Save: could not copy '{}' aside: {}", path.string(), failure.message());
    return {};
}

// Something other than a file where one of ours belongs (a folder, most likely) stops every save:
// it is set aside like a damaged file. True when something was in the way.
bool ClearTheWay(const fs::path& path, std::vector<fs::path>& setAside) {
    std::error_code failure;
    const fs::file_status status = fs::status(path, failure);
    // fs::status follows links, so a link to a regular file passes as a file, and a path with
    // nothing there is not in the way.
    if (!fs::exists(status) || fs::is_regular_file(status)) return false;
    const fs::path aside = SetAside(path);
    if (!aside.empty()) setAside.push_back(aside);
    platform::Log::Error("Save: '{}' is not a file; kept as '{}'", path.string(), aside.string());
    // Tells that something was there, even if it could not be moved; only a successful move is
    // added to setAside.
    return true;
}

// Puts the good backup back as the save file, leaving the backup itself in place, so that every
// moment of the next save still has one good copy on disk.
void RestoreFromBackup(const fs::path& path, const fs::path& backup) {
    const fs::path temporary = platform::Files::TemporaryPath(path);
    std::error_code failure;
    // Copies to the temporary path first and then renames, so an interruption during the copy
    // cannot leave a half-written save file. A temporary already there is overwritten.
    fs::copy_file(backup, temporary, fs::copy_options::overwrite_existing, failure);
    if (!failure) fs::rename(temporary, path, failure);
    // Only logged: the caller already holds the backup's data in memory, and the backup is still
    // on disk.
    if (failure)
        platform::Log::Error("Save: could not restore '{}' from its backup: {}", path.string(),
                             failure.message());
}

void LogWarnings(const fs::path& file, const std::vector<std::string>& warnings) {
    // Limits the log for a badly edited file: 25 warnings give ten lines and one more that counts
    // the other 15.
    constexpr size_t kShown = 10;
    for (size_t i = 0; i < warnings.size() && i < kShown; ++i)
        platform::Log::Warning("Save file '{}': {}", file.string(), warnings[i]);
    if (warnings.size() > kShown)
        platform::Log::Warning("Save file '{}': {} more values were brought into range", file.string(),
                               warnings.size() - kShown);
}

std::optional<SaveFile::SaveList> ReadFile(const fs::path& path, std::string& reason) {
    std::error_code failure;
    const auto size = fs::file_size(path, failure);
    // Judged by size before the file is read into memory. If the size cannot be had, reading goes
    // on and FromText applies the same limit to the text.
    if (!failure && size > SaveFile::kMaxFileBytes) {
        reason = "the file is too large (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    const std::optional<std::string> text = platform::Files::ReadAllText(path);
    if (!text) {
        reason = "the file cannot be read";
        return std::nullopt;
    }
    std::vector<std::string> warnings;
    std::optional<SaveFile::SaveList> list = SaveFile::FromText(*text, reason, &warnings);
    // Warnings are logged only for a list that was accepted; otherwise the caller gets the reason.
    if (list) LogWarnings(path, warnings);
    return list;
}

// A save killed before its rename leaves the temporary behind. It is removed, unless the save file
// is missing or damaged and the temporary is a whole save: then it is the newest progress there is.
std::optional<SaveFile::SaveList> RecoverTemporary(const fs::path& path, bool fileIsGood) {
    const fs::path temporary = platform::Files::TemporaryPath(path);
    if (!platform::Files::Exists(temporary)) return std::nullopt;
    std::string reason;
    // Beside a good save file the temporary is not even read, and an empty reason and list lead
    // straight to its removal.
    std::optional<SaveFile::SaveList> list = fileIsGood ? std::nullopt : ReadFile(temporary, reason);
    std::error_code failure;
    // The rename makes the temporary the save file, so Load calls this only after moving a damaged
    // save aside.
    if (list) fs::rename(temporary, path, failure);
    if (list && !failure) {
        platform::Log::Warning("Save file '{}' recovered from an unfinished save", path.string());
        return list;
    }
    fs::remove(temporary, failure);
    platform::Log::Info("Save: removed the unfinished save '{}'", temporary.string());
    return std::nullopt;
}

// Stays empty for an ordinary load or a first start with nothing moved, so a caller can show any
// text that is not empty.
std::string Notice(SaveFile::Outcome outcome, const std::vector<fs::path>& setAside) {
    std::string text;
    if (outcome == SaveFile::Outcome::RestoredFromBackup)
        text = "Your saved game could not be read, so the last good copy of it was loaded.";
    else if (outcome == SaveFile::Outcome::StartedNewGame)
        text = "Your saved game could not be read, so a new game was started.";
    else if (!setAside.empty())
        text = "Something that was not a saved game was in the way of your saves.";
    // Names only the first entry, which is why Load puts a damaged save file at the front of the
    // list.
    if (!setAside.empty()) text += " It was kept as " + setAside.front().filename().string() + ".";
    return text;
}

}  // namespace

std::string SaveFile::ToText(const SaveList& list) {
    SaveJson root = SaveJson::array();
    SaveWriter writer(root);
    auto& records = const_cast<SaveList&>(list);  // visitors take fields by reference; the writer only reads
    platform::Field(writer, "", records);
    // An indent of -1 prints everything on one line. The replace handler puts U+FFFD for bytes
    // that are not valid UTF-8, where the default handler would throw and no save could be made.
    return root.dump(-1, ' ', false, SaveJson::error_handler_t::replace);
}

std::optional<SaveFile::SaveList> SaveFile::FromText(std::string_view text, std::string& reason,
                                                     std::vector<std::string>* warnings) {
    if (text.size() > kMaxFileBytes) {
        reason = "the text is too large";
        return std::nullopt;
    }
    // Measured on the raw text, so that a deeply nested document is refused before a tree is built
    // from it.
    if (platform::JsonDepth::Measure(text) > kMaxDepth) {
        reason = "the text is nested too deeply";
        return std::nullopt;
    }
    ReadJson root;
    try {
        // Throws on malformed text, including anything left over after the list, and the message
        // becomes the reason.
        root = ReadJson::parse(text.begin(), text.end());
    } catch (const std::exception& failure) {
        reason = failure.what();
        return std::nullopt;
    }
    if (!root.is_array()) {
        reason = "the text is not a list of save records";
        return std::nullopt;
    }
    // A list with no record counts as unreadable, so for a file holding just [] Load goes on to
    // the temporary and the backup.
    if (root.empty() || root.size() > kMaxListLength) {
        reason = root.empty() ? "the list holds no save record" : "the list is too long";
        return std::nullopt;
    }
    std::vector<std::string> ignored;
    std::vector<std::string>& notes = warnings ? *warnings : ignored;
    // The records start default-made, and the reader then overwrites only the members it finds.
    SaveList list(root.size());
    for (size_t i = 0; i < root.size(); ++i) {
        if (!root[i].is_object()) {
            reason = "element " + std::to_string(i) + " is not a save record";
            return std::nullopt;
        }
        // A reader for each record, so paths in messages start at that record; the element's index
        // is put in front of an error below, while the notes are shared by all records.
        SaveReader reader(root[i], notes);
        list[i].Reflect(reader);
        if (reader.failed()) {
            reason = "element " + std::to_string(i) + ": " + reader.error();
            return std::nullopt;
        }
        ClampRanges(list[i], notes);
    }
    // What is loaded must be writable again: short members ({} for a record) grow when written
    // out in full.
    if (const size_t written = ToText(list).size(); written > kMaxFileBytes) {
        reason = "written out again the save would take " + std::to_string(written) +
                 " bytes, more than a save may hold";
        return std::nullopt;
    }
    return list;
}

bool SaveFile::Save(const fs::path& path, const SaveList& list, std::string* error,
                    std::vector<fs::path>* setAside) {
    // The text is made and measured before the disk is touched, so a save that is too large leaves
    // the earlier files as they were.
    const std::string text = ToText(list);
    if (text.size() > kMaxFileBytes) {
        if (error)
            *error =
                "the save would take " + std::to_string(text.size()) + " bytes, more than a save may hold";
        return false;
    }
    // The data folder may have been removed while the game ran.
    std::error_code ignored;
    // A failure here is dropped, since the write below then decides the result.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ignored);
    std::vector<fs::path> moved;
    for (const fs::path& ours :
         {path, platform::Files::BackupPath(path), platform::Files::TemporaryPath(path)})
        ClearTheWay(ours, moved);
    // Replaces the caller's list rather than adding to it, and is set even when the write fails.
    if (setAside) *setAside = moved;
    return platform::Files::WriteAtomic(path, text, error);
}

SaveFile::LoadResult SaveFile::Load(const fs::path& path) {
    using platform::Files;
    LoadResult result;
    const fs::path backup = Files::BackupPath(path);
    // Remembered because the path looks missing once the obstacle is moved, and the load would
    // otherwise pass for a first start.
    const bool fileInTheWay = ClearTheWay(path, result.setAside);
    ClearTheWay(backup, result.setAside);
    ClearTheWay(Files::TemporaryPath(path), result.setAside);

    const bool hadFile = Files::Exists(path);
    if (hadFile) {
        std::string reason;
        if (auto list = ReadFile(path, reason)) {
            // Called only to clear a leftover temporary; its result is not needed, as the save
            // file has been read.
            RecoverTemporary(path, true);
            result.outcome = Outcome::Loaded;
            result.data = std::move(*list);
            result.notice = Notice(result.outcome, result.setAside);
            return result;
        }
        // Has to come before the recovery steps below, which put another file at this path and
        // would replace the damaged one.
        const fs::path aside = SetAside(path);
        // Goes before anything moved earlier, such as a folder in the backup's place, because the
        // notice names the first entry.
        if (!aside.empty()) result.setAside.insert(result.setAside.begin(), aside);
        platform::Log::Error("Save file '{}' could not be read ({}); kept as '{}'", path.string(), reason,
                             aside.string());
    }
    const bool damaged = hadFile || fileInTheWay;
    // Tried before the backup because a whole temporary holds newer progress.
    if (auto list = RecoverTemporary(path, false)) {
        // With no damaged file, a whole temporary is simply the latest save and loads without a
        // notice. After damage the player is told that a copy was loaded.
        result.outcome = damaged ? Outcome::RestoredFromBackup : Outcome::Loaded;
        result.data = std::move(*list);
        result.notice = Notice(result.outcome, result.setAside);
        return result;
    }

    const bool hadBackup = Files::Exists(backup);
    if (hadBackup) {
        std::string reason;
        if (auto list = ReadFile(backup, reason)) {
            RestoreFromBackup(path, backup);
            // Also the outcome when the save file was merely missing, so the player is told even
            // though nothing was damaged.
            result.outcome = Outcome::RestoredFromBackup;
            result.data = std::move(*list);
            result.notice = Notice(result.outcome, result.setAside);
            platform::Log::Warning("Save file '{}' restored from its backup", path.string());
            return result;
        }
        const fs::path aside = SetAside(backup);
        if (!aside.empty()) result.setAside.push_back(aside);
        platform::Log::Error("Save backup '{}' could not be read ({}); kept as '{}'", backup.string(), reason,
                             aside.string());
    }

    // Nothing on disk gives NoFile, a plain first start. A damaged save, an obstacle in its place
    // or an unreadable backup gives StartedNewGame. In both cases no records have been put into
    // result.data.
    result.outcome = damaged || hadBackup ? Outcome::StartedNewGame : Outcome::NoFile;
    result.notice = Notice(result.outcome, result.setAside);
    return result;
}
