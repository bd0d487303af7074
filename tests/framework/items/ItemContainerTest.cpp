/*
 * Checks that item containers take, refuse, stack, move and remove items by their rules, and that
 * no item is made or lost on the way. The first tests pin single rules: how flags match and are
 * read and written, how stacks fill, what may go in and which messages are sent. The last two run
 * three containers beside a plain model that follows the same steps, and compare the slots and the
 * total of each kind as they go.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>

#include "framework/items/ContainerGenerator.h"
#include "framework/items/ItemInfo.h"
#include "framework/items/ItemSlot.h"
#include "framework/items/ItemsTestSupport.h"
#include "platform/data/JsonFieldWriter.h"

namespace items_test {
namespace {

using Flags = ItemContainerFlags;
using Strings = std::optional<std::vector<std::string>>;

// Counts the messages of a slot or a container.
struct Messages {
    int itemChanged = 0, stackChanged = 0, containerChanged = 0;
    // Any type other than ItemChanged is counted as a change of the stack.
    void OnSlot(ItemSlot&, SlotChangeType type) {
        (type == SlotChangeType::ItemChanged ? itemChanged : stackChanged) += 1;
    }
    void OnContainer() { ++containerChanged; }
};

// Helpers to make containers without an inventory around them. Both limits are optional lists, and
// leaving one out puts no such limit on the container.
class ContainerTest : public ::testing::Test {
protected:
    static ItemContainer Container(int size, bool oneStack = false, Strings categories = {},
                                   Strings required = {}, Flags flag = Flags::Storage) {
        return ItemContainer("Box", size, nullptr, flag, oneStack, std::move(categories),
                             std::move(required));
    }
    // The same container on the heap, for tests that keep several of them in a vector.
    static std::unique_ptr<ItemContainer> Owned(int size, bool oneStack = false, Strings categories = {},
                                                Strings required = {}) {
        return std::make_unique<ItemContainer>("Box", size, nullptr, Flags::Storage, oneStack,
                                               std::move(categories), std::move(required));
    }
    static const ItemInfo* Info(const std::string& name) { return ItemDatabase::GetItemByName(name); }
    // Stack sizes in slot order with 0 for an empty slot, so {5, 1, 2} shows where the items went
    // as well as how many there are.
    static std::vector<int> Counts(ItemContainer& container) {
        std::vector<int> counts;
        for (const auto& slot : container.Slots())
            counts.push_back(slot->HasItem() ? slot->Item()->CurrentStackSize() : 0);
        return counts;
    }

    AssetsAt assets{kFixtureAssets};
    RecordingGame game;
    Engine engine;  // messages stamp game time
};

// A container matches when its own flags all lie within the query, so Storage with MyCategory does
// not match a query for MyCategory alone. Everything behaves here like a flag without bits: as a
// container's flag it fits any query in the table, while as a query it does not take in Storage.
TEST(ContainerFlagsTest, AContainerMatchesAQueryHoldingAllItsBits) {
    const struct {
        Flags own, query;
        bool matches;
    } cases[] = {
        {Flags::Holster, Flags::Holster, true},
        {Flags::Holster, Flags::Holster | Flags::Storage, true},
        {Flags::Holster, Flags::Storage, false},
        {Flags::Everything, Flags::Storage, true},
        {Flags::Everything, Flags::Everything, true},
        {Flags::Storage, Flags::Everything, false},
        {Flags::MyCategory, Flags::MyCategory, true},
        {Flags::Storage | Flags::MyCategory, Flags::MyCategory, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlagsMatch(c.own, c.query), c.matches) << int(c.own) << " in " << int(c.query);
}

// Reads flags into a generator's record and writes them out again. Several flags go back as a list
// and a single one as a bare name, so a value keeps its authored form through a round trip.
TEST(ContainerFlagsTest, AuthoredByOneNameOrAListAndWrittenBackSo) {
    ContainerGenerator generator;
    detail::MemberRecord<ContainerGenerator> record(generator);
    JsonFieldReader reader(ReferenceScope::World(), FieldSource{});
    ASSERT_TRUE(reader.ReadRecord(record, Json::parse(R"({"m_Flag": ["Storage", "Holster"]})")))
        << reader.error();
    EXPECT_EQ(generator.m_Flag, Flags::Storage | Flags::Holster);
    EXPECT_EQ(JsonFieldWriter::WriteRecord(record)["m_Flag"], Json::parse(R"(["Storage", "Holster"])"));
    ASSERT_TRUE(reader.ReadRecord(record, Json::parse(R"({"m_Flag": "MyCategory"})"))) << reader.error();
    EXPECT_EQ(JsonFieldWriter::WriteRecord(record)["m_Flag"], "MyCategory");

    JsonFieldReader strict(ReferenceScope::World(), FieldSource{});
    // One unknown name fails the read even though Storage beside it is valid, and the error lists
    // the names that are accepted.
    EXPECT_FALSE(strict.ReadRecord(record, Json::parse(R"({"m_Flag": ["Storage", "Pocket"]})")));
    EXPECT_NE(strict.error().find("expected one or a list of Everything, Storage"), std::string::npos)
        << strict.error();
}

TEST_F(ContainerTest, AStackFillsItsSlotThenTheNextEmptyOne) {
    ItemContainer box = Container(3);
    // Ammo stacks to 5, so these 4 leave room for one more in slot 0.
    ASSERT_EQ(box.AddItem(Info("pistol ammo"), 4, false), 4);
    box[1].SetItem(Make("knife"), false);
    // One round tops slot 0 up to 5, the knife in slot 1 is passed over, and the other two start a
    // stack in slot 2.
    EXPECT_EQ(box.AddItem(Info("pistol ammo"), 3, false), 3);
    EXPECT_EQ(Counts(box), (std::vector<int>{5, 1, 2}));
    // Slot 0 is full and slot 2 has 2 of 5, so 3 of the 9 go in and the return value says so.
    EXPECT_EQ(box.AddItem(Info("pistol ammo"), 9, false), 3) << "only what fits";
    EXPECT_EQ(box.GetItemCount("pistol ammo"), 10);
}

// Zero and negative amounts must return 0 and change nothing, through the container as well as
// through a slot. The clock is tried too because slot 1 is empty: there a single item could be
// made before the amount is looked at.
TEST_F(ContainerTest, NothingIsMadeOrTakenForAnAmountOfNothing) {
    ItemContainer box = Container(2);
    box.AddItem(Info("pistol ammo"), 3, false);
    for (const int amount : {0, -4}) {
        EXPECT_EQ(box.AddItem(Info("pistol ammo"), amount, false), 0);
        EXPECT_EQ(box.AddItem(Info("clock"), amount, false), 0);
        EXPECT_EQ(box.RemoveItem("pistol ammo", amount), 0);
        EXPECT_EQ(box[0].AddToStack(amount), 0);
        EXPECT_EQ(box[0].RemoveFromStack(amount), 0);
    }
    EXPECT_EQ(Counts(box), (std::vector<int>{3, 0}));
}

TEST_F(ContainerTest, ANonStackableItemRefusedByAFullContainerStaysWhereItWas) {
    ItemContainer box = Container(1);
    ASSERT_TRUE(box.AddItem(Make("knife"), false));
    const auto bat = Make("bat");
    EXPECT_FALSE(box.AddItem(bat, false));
    EXPECT_FALSE(box.ContainsItem(bat));
    // The test holds the one reference left, so the refusing container has kept none.
    EXPECT_EQ(bat.use_count(), 1);
}

// Tells the two kinds of slot message apart: a slot that becomes empty reports a changed item,
// while a stack that shrinks from 3 to 2 reports a changed stack and no changed item.
TEST_F(ContainerTest, RemovingTheLastOfAStackEmptiesTheSlotElseTheStackShrinks) {
    ItemContainer box = Container(2);
    box.AddItem(Info("clock"), 1, false);
    box.AddItem(Info("pistol ammo"), 3, false);
    Messages clock, ammo;
    // The counters are locals bound by address; one for each slot keeps the two removals apart.
    box[0].Changed.AddListener({&clock, &Messages::OnSlot});
    box[1].Changed.AddListener({&ammo, &Messages::OnSlot});
    EXPECT_EQ(box.RemoveItem("clock", 1), 1);
    EXPECT_FALSE(box[0].HasItem());
    EXPECT_EQ(clock.itemChanged, 1);
    EXPECT_EQ(box.RemoveItem("pistol ammo", 1), 1);
    EXPECT_EQ(box[1].Item()->CurrentStackSize(), 2);
    EXPECT_EQ(ammo.itemChanged, 0);
    EXPECT_EQ(ammo.stackChanged, 2) << "once through the item, once from the slot";
}

// Goes through the three limits on what a container takes: allowed categories, one slot for each
// kind, and properties an item must have.
TEST_F(ContainerTest, CategoriesRequiredPropertiesAndOneSlotPerKindDecideWhatGoesIn) {
    ItemContainer weapons = Container(3, true, std::vector<std::string>{"Melee Weapon", "Gun"});
    // The third argument is true here, unlike in most of these tests, so that additions are
    // reported to the game; the single entry in game.prefs shows that the two refused ones were
    // not.
    EXPECT_EQ(weapons.AddItem(Info("clock"), 1, true), 0) << "not a weapon";
    EXPECT_EQ(weapons.AddItem(Info("knife"), 1, true), 1);
    EXPECT_EQ(weapons.AddItem(Info("knife"), 1, true), 0) << "one knife, one slot";
    EXPECT_EQ(weapons.GetItemCount("knife"), 1);
    EXPECT_EQ(game.prefs, (std::vector<std::string>{"knife new 1"})) << "only what went in is reported";

    // The pistol has both required properties and the knife does not.
    ItemContainer loaded = Container(2, false, {}, std::vector<std::string>{"Ammo", "Ammo Type"});
    EXPECT_FALSE(loaded.AllowsItem(*Info("knife")));
    EXPECT_TRUE(loaded.AllowsItem(*Info("pistol")));
    // An empty category list is no limit, just like a missing one; it does not mean that nothing
    // is allowed.
    EXPECT_TRUE(Container(1, false, std::vector<std::string>{}).AllowsItem(*Info("clock")))
        << "empty list: any";
}

// Adds two clocks in the same way but for the silent argument. The first must arrive without a
// container message, and the second must send exactly one, which shows that the listener was
// working all along.
TEST_F(ContainerTest, AnInventoryTakesASilentItemWithoutAnyMessage) {
    GameObject* owner = engine.CreateObject("Owner", nullptr, nullptr, true);
    auto* inventory = owner->AddComponent<Inventory>();
    Author(*inventory,
           R"({"m_InitialContainers": [{"m_Name": "Loot", "m_Flag": "MyCategory", "m_Size": 2}]})");
    engine.Release(*owner);
    Messages messages;
    inventory->ContainerChanged.AddListener({&messages, &Messages::OnContainer});
    EXPECT_TRUE(inventory->AddItem(Make("clock"), false, true, Flags::MyCategory));
    EXPECT_EQ(inventory->GetItemCount("clock"), 1);
    EXPECT_EQ(messages.containerChanged, 0);
    EXPECT_TRUE(inventory->AddItem(Make("clock"), false, false, Flags::MyCategory));
    EXPECT_EQ(messages.containerChanged, 1);
}

TEST_F(ContainerTest, AStackTooBigForOneContainerGoesOnToTheNextAndTheRestStaysWithTheItem) {
    GameObject* owner = engine.CreateObject("Owner", nullptr, nullptr, true);
    auto* inventory = owner->AddComponent<Inventory>();
    Author(*inventory, R"({"m_InitialContainers": [
        {"m_Name": "Pocket", "m_Flag": "Storage", "m_Size": 1},
        {"m_Name": "Bag", "m_Flag": "Storage", "m_Size": 1}]})");
    engine.Release(*owner);
    // The pocket starts with 4 of 5, leaving room for a single round.
    inventory->GetContainerWithName("Pocket")->AddItem(Info("pistol ammo"), 4, false);
    const auto found = Make("pistol ammo", 5);
    // Of the 5 found, 1 fills the pocket and 4 go on to the bag.
    ASSERT_TRUE(inventory->AddItem(found, true, false, Flags::Storage));
    EXPECT_EQ(inventory->GetContainerWithName("Pocket")->GetItemCount("pistol ammo"), 5);
    EXPECT_EQ(inventory->GetContainerWithName("Bag")->GetItemCount("pistol ammo"), 4);
    const auto more = Make("pistol ammo", 5);
    // The bag has room for one more round, and that is enough for the call to succeed: true means
    // that something went in, not that everything did. The caller finds the remainder in the
    // item's own stack size.
    ASSERT_TRUE(inventory->AddItem(more, true, false, Flags::Storage));
    EXPECT_EQ(more->CurrentStackSize(), 4) << "one fitted; four are left with the item";
    EXPECT_EQ(inventory->GetItemCount("pistol ammo"), 10);
}

// ---- Conservation: items only move -----------------------------------------------------------------

// A plain model of the slots: the kind and the count of each.
struct ModelSlot {
    // Means something only while count is above 0: a removal can empty the slot and leave the old
    // kind here, so the count has to be looked at first.
    std::string kind;
    int count = 0;
};

// Keeps three real containers, a model of their slots and a running total of each kind. A step is
// done to the containers and to the model, the two results are compared, and the total is changed
// by that result. ExpectMatchesModel then compares all three.
class ConservationTest : public ContainerTest {
protected:
    static constexpr int kKinds = 5;
    // The order matters: the tables and totals go by index, with 0 for ammo, 1 for bandages, 2 for
    // knives, 3 for clocks and 4 for pistols.
    const std::array<std::string, kKinds> kinds{"pistol ammo", "bandage", "knife", "clock", "pistol"};

    void SetUp() override {
        // In order: the plain box, the one-stack box with its categories, and the loaded box,
        // which takes only items with the Ammo property. The steps below call them by these names.
        containers.push_back(Owned(4));
        containers.push_back(Owned(3, true, std::vector<std::string>{"Ammo", "Melee Weapon", "Heals"}));
        containers.push_back(Owned(2, false, {}, std::vector<std::string>{"Ammo"}));
        for (const auto& c : containers) model.emplace_back(static_cast<size_t>(c->Count()));
    }

    // Counts in the real containers, not in the model, so that it can be held against the running
    // totals.
    int Total(const std::string& kind) const {
        int total = 0;
        for (const auto& c : containers) total += c->GetItemCount(kind);
        return total;
    }
    int Stack(const std::string& kind) const { return Info(kind)->StackSize(); }

    // The model's addition, as the rules say; the number added.
    int ModelAdd(size_t c, const std::string& kind, int amount) {
        // What a container allows is asked of the container itself, so the model checks where
        // items go and how many, not the category and property limits.
        if (amount <= 0 || !containers[c]->AllowsItem(*Info(kind))) return 0;
        auto& slots = model[c];
        // Puts up to left items into one slot and returns how many went in. An empty slot takes
        // one of any kind, then more if the kind stacks. With a stack size of 5 and 7 left it
        // takes 1 + min(4, 6) = 5, and the next empty slot takes 1 + min(4, 1) = 2.
        const auto into = [&](ModelSlot& slot, int left) {
            if (slot.count == 0) {
                slot = {kind, 1};
                const int more = Stack(kind) >= 2 ? std::min(Stack(kind) - 1, left - 1) : 0;
                slot.count += more;
                return 1 + more;
            }
            // A used slot takes more only of its own kind, and only if that kind stacks; a full
            // stack then gives 0 through the minimum below.
            if (slot.kind != kind || Stack(kind) < 2) return 0;
            const int more = std::min(Stack(kind) - slot.count, left);
            slot.count += more;
            return more;
        };
        // With one stack for each kind, a slot already holding the kind is the only one tried,
        // even when it is full: with 4 of 5 there, an offer of 4 adds 1 and the other 3 are not
        // put elsewhere. A new kind gets the first empty slot and at most one stack.
        if (containers[c]->OneStackPerItem()) {
            for (ModelSlot& slot : slots)
                if (slot.count > 0 && slot.kind == kind) return into(slot, amount);
            for (ModelSlot& slot : slots)
                if (slot.count == 0) return into(slot, amount);
            return 0;
        }
        int added = 0;
        // Slots are filled strictly in order, so an empty slot comes before a half-full stack
        // further on.
        for (ModelSlot& slot : slots) {
            added += into(slot, amount - added);
            // Has to stop as soon as the amount is reached, because into() puts one item into an
            // empty slot even when nothing is left to add.
            if (added >= amount) break;
        }
        return added;
    }
    // Takes from the first matching slot onwards until the amount is reached, and returns what was
    // really there: 99 asked of a stack of 2 gives 2. Amounts of zero or less take nothing.
    int ModelRemove(size_t c, const std::string& kind, int amount) {
        int removed = 0;
        for (ModelSlot& slot : model[c]) {
            if (removed >= amount || amount <= 0) break;
            if (slot.count == 0 || slot.kind != kind) continue;
            const int take = std::min(slot.count, amount - removed);
            slot.count -= take;
            removed += take;
        }
        return removed;
    }
    bool ModelAllows(size_t c, const std::string& kind) const {
        return containers[c]->AllowsItem(*Info(kind));
    }
    // Models AddOrSwap. The whole stack goes into the first empty slot of the target and is not
    // merged with a stack of its kind; only when no slot is empty does it change places with the
    // target's slot 0.
    bool ModelMove(size_t from, size_t slot, size_t to) {
        ModelSlot& source = model[from][slot];
        if (source.count == 0 || !ModelAllows(to, source.kind)) return false;
        for (ModelSlot& target : model[to]) {
            if (target.count != 0) continue;
            target = source;
            source = {};
            return true;
        }
        ModelSlot& first = model[to][0];
        // Moving slot 0 of a full container into that same container finds itself as the partner,
        // which counts as a success and changes nothing.
        if (&first == &source) return true;
        // A swap also sends the other item back, so the source container must allow that one too;
        // otherwise both stay where they are.
        if (!ModelAllows(from, first.kind)) return false;
        std::swap(first, source);
        return true;
    }

    // Compares slot by slot, so an item in the wrong place fails even if the sums agree. The kind
    // is compared only for used slots, since an empty model slot may still carry an old name.
    void ExpectMatchesModel(const std::string& step) {
        for (size_t c = 0; c < containers.size(); ++c) {
            for (size_t s = 0; s < model[c].size(); ++s) {
                const ItemSlot& slot = (*containers[c])[static_cast<int>(s)];
                const ModelSlot& expected = model[c][s];
                ASSERT_EQ(slot.HasItem() ? slot.Item()->CurrentStackSize() : 0, expected.count)
                    << step << ": container " << c << " slot " << s;
                if (expected.count) {
                    ASSERT_EQ(slot.Item()->Name(), expected.kind) << step;
                }
            }
        }
        // The totals come from the results of the calls, so this also catches a container that
        // reports a number other than the one it really moved.
        for (int k = 0; k < kKinds; ++k) ASSERT_EQ(Total(kinds[k]), held[k]) << step << ": " << kinds[k];
    }

    std::vector<std::unique_ptr<ItemContainer>> containers;
    std::vector<std::vector<ModelSlot>> model;
    // How many of each kind should be in the three containers together, by the index in kinds; it
    // starts at zero.
    std::array<int, kKinds> held{};
};

// Plays one fixed story in which each step builds on the ones before. The plain box goes from 5
// and 2 ammo to 2 and 2 after the removal, with the knife in slot 2. The later swap gives its slot
// 0 the 5 from the one-stack box and leaves 2 there, which is why removing 99 at the end yields 2.
// Adding or reordering a step changes the numbers expected after it.
TEST_F(ConservationTest, MovesStacksSplitsAndSwapsKeepEveryCount) {
    const struct {
        const char* step;
        int op;  // 0 add, 1 remove, 2 move
        size_t container;
        int kind;  // add and remove
        int amount;
        size_t slot, to;  // move
        int expected;     // added, removed, or moved (1/0)
    } moves[] = {
        {"add 7 ammo to the plain box", 0, 0, 0, 7, 0, 0, 7},
        {"add a knife after them", 0, 0, 2, 1, 0, 0, 1},
        {"split 3 ammo off the box", 1, 0, 0, 3, 0, 0, 3},
        {"stack 4 ammo into the one-stack box", 0, 1, 0, 4, 0, 0, 4},
        {"one-stack box takes only what its slot holds", 0, 1, 0, 4, 0, 0, 1},
        {"move the knife into the one-stack box", 2, 0, 0, 0, 2, 1, 1},
        {"fill the loaded box with a pistol", 0, 2, 4, 1, 0, 0, 1},
        {"ammo cannot enter the loaded box (no Ammo property)", 0, 2, 0, 2, 0, 0, 0},
        {"fill the one-stack box", 0, 1, 1, 2, 0, 0, 2},
        {"move the box's ammo into the full one-stack box: swap with its slot 0", 2, 0, 0, 0, 0, 1, 1},
        {"ammo cannot move into the loaded box", 2, 0, 0, 0, 0, 2, 0},
        {"a second knife finds no slot of its own", 0, 1, 2, 1, 0, 0, 0},
        {"remove more ammo than there is", 1, 1, 0, 99, 0, 0, 2},
    };
    for (const auto& m : moves) {
        int result = 0;
        const std::string& kind = kinds[static_cast<size_t>(m.kind)];
        if (m.op == 0) {
            result = containers[m.container]->AddItem(Info(kind), m.amount, false);
            ASSERT_EQ(ModelAdd(m.container, kind, m.amount), result) << m.step;
            held[static_cast<size_t>(m.kind)] += result;
        } else if (m.op == 1) {
            result = containers[m.container]->RemoveItem(kind, m.amount);
            ASSERT_EQ(ModelRemove(m.container, kind, m.amount), result) << m.step;
            held[static_cast<size_t>(m.kind)] -= result;
        } else {
            ItemSlot& slot = (*containers[m.container])[static_cast<int>(m.slot)];
            // A move leaves the totals alone, as nothing enters or leaves the three containers.
            result = containers[m.to]->AddOrSwap(*containers[m.container], slot) ? 1 : 0;
            ASSERT_EQ(ModelMove(m.container, m.slot, m.to) ? 1 : 0, result) << m.step;
        }
        EXPECT_EQ(result, m.expected) << m.step;
        ExpectMatchesModel(m.step);
    }
}

// Runs random additions, removals, moves and re-offers against the model, to reach mixes of full,
// partial and empty slots that the fixed story does not.
TEST_F(ConservationTest, AThousandsOfRandomMovesNeverMakeOrLoseAnItem) {
    // The seed is fixed, so a failure comes back at the same step when the test is run again with
    // the same standard library.
    std::mt19937 random(11);
    const auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    for (int step = 0; step < 4000; ++step) {
        const size_t c = static_cast<size_t>(pick(3));
        const int k = pick(kKinds);
        const std::string& kind = kinds[static_cast<size_t>(k)];
        // From -2 to 6, so one above the ammo stack of 5 also comes up and has to spill into a
        // second slot.
        const int amount = pick(9) - 2;  // now and then zero or negative
        std::string what;
        switch (pick(4)) {
            case 0: {
                const int added = containers[c]->AddItem(Info(kind), amount, false);
                ASSERT_EQ(ModelAdd(c, kind, amount), added) << step;
                held[static_cast<size_t>(k)] += added;
                what = "add";
                break;
            }
            case 1: {
                const int removed = containers[c]->RemoveItem(kind, amount);
                ASSERT_EQ(ModelRemove(c, kind, amount), removed) << step;
                held[static_cast<size_t>(k)] -= removed;
                what = "remove";
                break;
            }
            case 2: {
                const size_t to = static_cast<size_t>(pick(3));
                // May pick an empty slot, in which case both the container and the model must
                // refuse the move.
                const size_t slot = static_cast<size_t>(pick(containers[c]->Count()));
                const bool moved =
                    containers[to]->AddOrSwap(*containers[c], (*containers[c])[static_cast<int>(slot)]);
                ASSERT_EQ(ModelMove(c, slot, to), moved) << step;
                what = "move";
                break;
            }
            default: {
                // A whole slot taken out as an item, and offered back.
                const size_t slot = static_cast<size_t>(pick(containers[c]->Count()));
                ItemSlot& source = (*containers[c])[static_cast<int>(slot)];
                // Goes on to the next step of the loop, past the checks below; nothing has been
                // changed yet at this point.
                if (!source.HasItem()) continue;
                // A copy of the pointer, which keeps the item alive once its slot has let go of
                // it.
                const std::shared_ptr<Item> item = source.Item();
                // Read before the item is offered back, because a partial fit changes its stack
                // size.
                const int count = item->CurrentStackSize();
                const size_t kindIndex =
                    static_cast<size_t>(std::find(kinds.begin(), kinds.end(), item->Name()) - kinds.begin());
                // Removal by instance takes the whole stack out of this one slot, so the model
                // clears the same slot instead of going through ModelRemove, which would start
                // from the first slot of that kind.
                ASSERT_TRUE(containers[c]->RemoveItem(item));
                held[kindIndex] -= count;
                model[c][slot] = {};
                // May be the container the item came from, where it can land in an earlier slot
                // than before.
                const size_t to = static_cast<size_t>(pick(3));
                const int added = ModelAdd(to, item->Name(), count);
                // Adding an item instance does not return a number, so what went in is measured as
                // the change in the total. Whatever did not fit stays with the item, which is let
                // go at the end of this case, and is left out of held.
                const int before = Total(item->Name());
                containers[to]->AddItem(item, false);
                ASSERT_EQ(Total(item->Name()) - before, added) << step;
                held[kindIndex] += added;
                what = "take out and offer back";
            }
        }
        // The step number and the kind of move are in the message, so a failed comparison can be
        // traced to the call that caused it.
        ExpectMatchesModel("step " + std::to_string(step) + " (" + what + ")");
        for (const auto& container : containers)
            for (const auto& slot : container->Slots())
                if (slot->HasItem()) {
                    // Checked against the item's own limit and not through the model, so it would
                    // still catch an overfull stack if both made the same mistake.
                    ASSERT_LE(slot->Item()->CurrentStackSize(), Stack(slot->Item()->Name()));
                }
    }
}

}  // namespace
}  // namespace items_test
