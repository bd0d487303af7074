#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/data/FieldVisitor.h"

namespace Varnholt::Items {

// Authors a list of shared records (item definitions, which lookups and items point at, so they
// must not move when the list grows) like a plain list of records.
template <class T>
class SharedRecordList final : public platform::ListAccess {
public:
    explicit SharedRecordList(std::vector<std::shared_ptr<T>>& items) : items_(items) {}
    size_t size() const override { return items_.size(); }
    void Resize(size_t size) override {
        const size_t old = items_.size();
        items_.resize(size);
        for (size_t i = old; i < size; ++i) items_[i] = std::make_shared<T>();
    }
    void VisitElement(platform::FieldVisitor& visitor, size_t index) override {
        Field(visitor, "", *items_[index]);
    }

private:
    std::vector<std::shared_ptr<T>>& items_;
};

template <class T>
void Field(platform::FieldVisitor& visitor, std::string_view name, std::vector<std::shared_ptr<T>>& items) {
    SharedRecordList<T> list(items);
    visitor.VisitList(name, list);
}

}  // namespace Varnholt::Items
