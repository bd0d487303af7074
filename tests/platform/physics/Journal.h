/*
 * Turns trigger and collision callbacks into text entries in one list, so probes that share it
 * leave a single log in callback order.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace physics_test {

// Writes "label:Enter(other)", "label:Exit(other)" and "label:Hit(other)" into a shared journal.
class ContactProbe : public platform::Component {
public:
    ContactProbe(std::vector<std::string>* journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}
    void OnTriggerEnter(platform::Collider& other) override { Note("Enter", other); }
    void OnTriggerExit(platform::Collider& other) override { Note("Exit", other); }
    void OnCollisionEnter(const platform::Collision& collision) override {
        last = collision;
        Note("Hit", *collision.collider);
    }
    // Overwritten by each OnCollisionEnter, so it holds the latest hit; trigger callbacks leave it
    // alone.
    platform::Collision last;

private:
    void Note(const char* what, platform::Collider& other) {
        journal_->push_back(label_ + ":" + what + "(" + other.gameObject().name() + ")");
    }
    // Not owned: the vector must outlive the probe.
    std::vector<std::string>* journal_;
    std::string label_;
};

}  // namespace physics_test
