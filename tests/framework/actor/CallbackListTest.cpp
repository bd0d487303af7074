/*
 * Checks how delegates compare and call, and how a CallbackList keeps its listeners: it calls them
 * in order of addition and finds the one to remove by comparing callbacks. The main rule is that a
 * Call works through the list as it stood when that call began, so a listener may add, remove or
 * dispatch again from inside it. Listeners append to a journal, and the expected results are exact
 * sequences of its entries.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/actor/CallbackList.h"
#include "framework/actor/Delegate.h"

using namespace Varnholt;

namespace {

using Journal = std::vector<std::string>;

// A listener object; its methods note "<label>.<method>".
struct Recorder {
    Journal* journal;
    std::string label;
    void A() { journal->push_back(label + ".A"); }
    void B() { journal->push_back(label + ".B"); }
    void Number(int n) { journal->push_back(label + "." + std::to_string(n)); }
};

int freeCalls = 0;
void CountFreeCall() {
    ++freeCalls;
}

TEST(DelegateTest, EqualWhenSameTargetAndSameFunction) {
    Journal journal;
    Recorder first{&journal, "first"};
    Recorder second{&journal, "second"};
    using Callback = Delegate<void()>;
    EXPECT_EQ(Callback(&first, &Recorder::A), Callback(&first, &Recorder::A));
    EXPECT_NE(Callback(&first, &Recorder::A), Callback(&first, &Recorder::B))
        << "same object, other function";
    EXPECT_NE(Callback(&first, &Recorder::A), Callback(&second, &Recorder::A))
        << "same function, other object";
    // A function's name converts to its address, so both spellings hold the same pointer and must
    // compare equal.
    EXPECT_EQ(Callback(&CountFreeCall), Callback(CountFreeCall));
    auto lambda = [&journal] { journal.push_back("lambda"); };
    EXPECT_EQ(Callback(lambda), Callback(lambda)) << "copies of one lambda";
    // Each lambda expression has a type of its own, so this one differs from the first although
    // its text and capture are the same.
    EXPECT_NE(Callback(lambda), Callback([&journal] { journal.push_back("lambda"); })) << "another lambda";
    EXPECT_FALSE(Callback()) << "an empty delegate";
}

TEST(DelegateTest, PassesArgumentsAndReturnsResults) {
    Delegate<int(int, int)> add([](int a, int b) { return a + b; });
    EXPECT_EQ(add(2, 3), 5);
    Journal journal;
    Recorder recorder{&journal, "r"};
    Delegate<void(int)>(&recorder, &Recorder::Number)(7);
    EXPECT_EQ(journal, Journal{"r.7"});
}

class CallbackListTest : public ::testing::Test {
protected:
    Journal journal;
    Recorder first{&journal, "first"};
    Recorder second{&journal, "second"};
    CallbackList<> list;
    using Callback = CallbackList<>::Callback;
    Callback FirstA() { return Callback(&first, &Recorder::A); }
    Callback SecondA() { return Callback(&second, &Recorder::A); }
    // Clears the journal before the call, so a result covers one dispatch, and returns a copy that
    // later dispatches cannot change.
    Journal Dispatch() {
        journal.clear();
        list.Call();
        return journal;
    }
};

TEST_F(CallbackListTest, CallsInOrderOfAdditionAndTwiceWhenAddedTwice) {
    list.Add(FirstA());
    list.Add(SecondA());
    list.Add(FirstA());
    EXPECT_EQ(Dispatch(), (Journal{"first.A", "second.A", "first.A"}));
}

TEST_F(CallbackListTest, RemovingTakesOutTheMostRecentEqualRegistration) {
    list.Add(FirstA());
    list.Add(Callback(&first, &Recorder::B));
    list.Add(SecondA());
    list.Add(FirstA());
    list.Add(Callback(&first, &Recorder::B));
    // The list holds first.A, first.B, second.A, first.A, first.B. Taking out the fourth leaves
    // the order checked below; taking out the first instead would give first.B, second.A, first.A,
    // first.B.
    list.Remove(FirstA());
    EXPECT_EQ(Dispatch(), (Journal{"first.A", "first.B", "second.A", "first.B"}));
    list.Remove(FirstA());
    list.Remove(FirstA());  // none left: nothing happens
    // Both second.A and first.B are registered, but sharing only the object or only the method is
    // no match.
    list.Remove(Callback(&second, &Recorder::B));
    EXPECT_EQ(Dispatch(), (Journal{"first.B", "second.A", "first.B"}));
}

TEST_F(CallbackListTest, EmptyListCallsNothing) {
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(Dispatch().empty());
    list.Add(FirstA());
    list.Remove(FirstA());
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(Dispatch().empty());
}

// A listener that edits the list while it is being called.
struct Editor {
    CallbackList<>* list;
    Journal* journal;
    CallbackList<>::Callback toAdd;
    CallbackList<>::Callback toRemove;
    bool removeSelf = false;
    void Run() {
        journal->push_back("editor");
        // An empty callback counts as false, so a test fills in just the edits it wants.
        if (toAdd) list->Add(toAdd);
        if (toRemove) list->Remove(toRemove);
        // Builds the callback anew from this object and Run; it equals the registered one, so the
        // editor needs no handle to itself.
        if (removeSelf) list->Remove(CallbackList<>::Callback(this, &Editor::Run));
    }
};

TEST_F(CallbackListTest, ListenerRemovingItselfIsStillCalledInThatDispatchOnly) {
    Editor editor{&list, &journal};
    editor.removeSelf = true;
    list.Add(Callback(&editor, &Editor::Run));
    list.Add(FirstA());
    EXPECT_EQ(Dispatch(), (Journal{"editor", "first.A"}));
    EXPECT_EQ(Dispatch(), (Journal{"first.A"}));
}

TEST_F(CallbackListTest, EditsDuringADispatchApplyFromTheNextDispatch) {
    // The callback to add is second.A and the one to remove is first.A. Both stay set, so the
    // editor repeats its edits on each dispatch.
    Editor editor{&list, &journal, SecondA(), FirstA()};
    list.Add(Callback(&editor, &Editor::Run));
    list.Add(FirstA());
    EXPECT_EQ(Dispatch(), (Journal{"editor", "first.A"}))
        << "the removed one still runs, the added one not yet";
    EXPECT_EQ(Dispatch(), (Journal{"editor", "second.A"}));
    // The second dispatch added second.A once more, hence two here; its removal found no first.A
    // left and did nothing.
    EXPECT_EQ(Dispatch(), (Journal{"editor", "second.A", "second.A"}));
}

// Adds a listener, then dispatches the same list again from inside the dispatch (once).
struct Reentrant {
    CallbackList<>* list;
    Journal* journal;
    CallbackList<>::Callback toAdd;
    int depth = 0;
    void Run() {
        journal->push_back("reentrant@" + std::to_string(depth));
        // The inner run ends here, which keeps the nesting at one level and adds the callback just
        // once.
        if (depth > 0) return;
        list->Add(toAdd);
        ++depth;
        list->Call();
        --depth;
    }
};

TEST_F(CallbackListTest, NestedDispatchCallsTheListAsItIsWhenItBegins) {
    Reentrant reentrant{&list, &journal, SecondA()};
    list.Add(Callback(&reentrant, &Reentrant::Run));
    list.Add(FirstA());
    // The outer call began with two listeners and the inner one with three. After reentrant@0 the
    // inner call runs reentrant@1, first.A and second.A, then the outer call finishes with its own
    // first.A and leaves out the added listener.
    EXPECT_EQ(Dispatch(), (Journal{"reentrant@0", "reentrant@1", "first.A", "second.A", "first.A"}));
}

TEST_F(CallbackListTest, ExceptionEndsTheDispatchAndLeavesTheListUsable) {
    bool doThrow = true;
    list.Add(FirstA());
    // Reads doThrow by reference, so the same registered listener throws in the first dispatch and
    // does nothing in the later one.
    list.Add([&doThrow] {
        if (doThrow) throw std::runtime_error("listener failed");
    });
    list.Add(SecondA());
    journal.clear();
    EXPECT_THROW(list.Call(), std::runtime_error);
    EXPECT_EQ(journal, Journal{"first.A"});
    doThrow = false;
    // An edit after the exception shows that the list no longer counts as being called: were the
    // removal held back, first.A would run again below.
    list.Remove(FirstA());
    EXPECT_EQ(Dispatch(), Journal{"second.A"});
}

TEST(CallbackListTypedTest, ArgumentsReachEveryListener) {
    Journal journal;
    Recorder first{&journal, "first"};
    Recorder second{&journal, "second"};
    CallbackList<int> list;
    list.Add({&first, &Recorder::Number});
    list.Add({&second, &Recorder::Number});
    list.Call(4);
    EXPECT_EQ(journal, (Journal{"first.4", "second.4"}));
}

}  // namespace
