/*
 * Pays pending experience into the saved record behind a burst of coins. Award adds to the pending
 * sum and activates the object; enabling it starts the burst and PayOut, which waits 1.3 seconds,
 * moves the sum into the record, saves, refreshes the display and deactivates the object.
 * Disabling then puts the coins back where they were recorded.
 */
#include "game/career/XpReward.h"

#include "game/career/CoinBurst.h"
#include "game/career/MyGameManager.h"
#include "game/career/SoundManager.h"
#include "game/loot/DataHandler.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<XpReward>().done();

constexpr CoinBurst::Timing kXpCoins{
    .scaleIn = 0.1f, .flightStart = 0.2f, .hideAt = 0.6f, .hideAtWithoutFlight = 0.6f, .stagger = 0.01f};
}  // namespace

void XpReward::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "pileOfCoins", pileOfCoins);
    Field(v, "Target", Target);
    Field(v, "coinsAmount", coinsAmount);
    Field(v, "Xp", Xp, platform::FieldKind::RunTime);
}

void XpReward::Award(int amount) {
    // Added, not assigned: awards of 50 and 20 made before the payout are paid as one sum of 70.
    Xp += amount;
    gameObject().SetActive(true);
}

void XpReward::OnEnable() {
    if (coinsAmount == 0) coinsAmount = 10;
    if (pileOfCoins) {
        CoinBurst::Record(*pileOfCoins, initialPos, initialRotation);
        platform::GameObject* target = Target.get();
        platform::GameObject* parent = target ? target->parent() : nullptr;
        platform::GameObject* pulsed = parent && parent->childCount() > 0 ? parent->GetChild(0) : nullptr;
        CoinBurst::Play(*pileOfCoins, target, pulsed, kXpCoins, true,
                        [] { SoundManager::Play(&SoundManager::xp); });
    }
    StartRoutine(PayOut());
}

void XpReward::OnDisable() {
    if (pileOfCoins) CoinBurst::Restore(*pileOfCoins, initialPos, initialRotation);
}

platform::Routine XpReward::PayOut() {
    co_await platform::WaitForSecondsRealtime{1.3f};
    const int amount = Xp;
    // Cleared before the payment, so the next run starts from zero; without a DataHandler the
    // amount is logged and not kept for later.
    Xp = 0;
    if (DataHandler* data = DataHandler::Instance) {
        data->record().Xp += static_cast<float>(amount);
        data->SaveDatatoJSON();
    } else {
        platform::Log::Error("XpReward: no DataHandler in the scene; {} experience not paid", amount);
    }
    if (MyGameManager::instance) MyGameManager::instance->UpdateCashAndXp();
    gameObject().SetActive(false);
}
