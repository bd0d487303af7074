/*
 * Runs one payout per activation: Award adds to the pending sum and activates the object, OnEnable
 * starts the coin animation and the PayOut routine, and PayOut writes the sum to the save record
 * and deactivates the object. That last step leads to OnDisable, which puts the coins back for the
 * next count.
 */
#include "game/career/CashReward.h"

#include "game/career/CoinBurst.h"
#include "game/career/MyGameManager.h"
#include "game/career/SoundManager.h"
#include "game/loot/DataHandler.h"
#include "platform/core/Log.h"
#include "platform/data/TypeRegistry.h"

namespace {
const bool registered = platform::TypeRegistry::Add<CashReward>().done();

// A flight begins 0.3 s after a coin's own delay and lasts 0.4 s, hence hideAt at 0.7 s; the tenth
// coin, delayed by 0.18 s, vanishes at 0.88 s, before the payout at 1.3 s.
constexpr CoinBurst::Timing kCashCoins{
    .scaleIn = 0.2f, .flightStart = 0.3f, .hideAt = 0.7f, .hideAtWithoutFlight = 0.5f, .stagger = 0.02f};
}  // namespace

void CashReward::Reflect(platform::FieldVisitor& v) {
    using platform::Field;
    Field(v, "pileOfCoins", pileOfCoins);
    Field(v, "Target", Target);
    Field(v, "coinsAmount", coinsAmount);
    Field(v, "deduction", deduction, platform::FieldKind::RunTime);
    Field(v, "Cash", Cash, platform::FieldKind::RunTime);
}

void CashReward::Award(int amount) {
    Cash += amount;
    gameObject().SetActive(true);
}

void CashReward::OnEnable() {
    if (coinsAmount == 0) coinsAmount = 10;
    if (pileOfCoins) {
        CoinBurst::Record(*pileOfCoins, initialPos, initialRotation);
        platform::GameObject* target = Target.get();
        platform::GameObject* pulsed = target ? target->parent() : nullptr;
        CoinBurst::Play(*pileOfCoins, target, pulsed, kCashCoins, !deduction,
                        [] { SoundManager::Play(&SoundManager::cash); });
    }
    StartRoutine(PayOut());
}

void CashReward::OnDisable() {
    if (pileOfCoins) CoinBurst::Restore(*pileOfCoins, initialPos, initialRotation);
}

platform::Routine CashReward::PayOut() {
    co_await platform::WaitForSecondsRealtime{1.3f};
    // Read after the wait, so awards made during it are included; zeroing at once keeps the next
    // count from paying them again.
    const int amount = Cash;
    Cash = 0;
    if (DataHandler* data = DataHandler::Instance) {
        data->record().GameCash += static_cast<float>(amount);
        data->SaveDatatoJSON();
    } else {
        platform::Log::Error("CashReward: no DataHandler in the scene; {} cash not paid", amount);
    }
    if (MyGameManager::instance) MyGameManager::instance->UpdateCashAndXp();
    gameObject().SetActive(false);
}
