// The actor's event primitives, called many times per frame: writes of observable values with and
// without a change, and broadcasts. Each benchmark also reports heap allocations per call.
#include <benchmark/benchmark.h>

#include "framework/actor/Message.h"
#include "framework/actor/Value.h"
#include "platform/core/Engine.h"
#include "tests/support/AllocationCounter.h"

namespace {

using platform::Vector3;

struct Listener {
    Vector3 sum{0};
    int calls = 0;
    void OnChange(Vector3 value) { sum += value; }
    void OnMessage() { ++calls; }
};

// Reports the allocations made while the benchmark loop ran, per iteration.
class AllocationReport {
public:
    explicit AllocationReport(benchmark::State& state) : state_(state), start_(AllocationCounter::Count()) {}
    ~AllocationReport() {
        state_.counters["allocs/iter"] = benchmark::Counter(
            static_cast<double>(AllocationCounter::Count() - start_), benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& state_;
    long start_;
};

// range(0): listeners; range(1): 1 = every write changes the value, 0 = writes the same value.
void BM_ValueVector3Set(benchmark::State& state) {
    const int listenerCount = static_cast<int>(state.range(0));
    const bool changes = state.range(1) != 0;
    Varnholt::Value<Vector3> velocity;
    Listener listeners[3];
    for (int i = 0; i < listenerCount; ++i) velocity.AddChangeListener({&listeners[i], &Listener::OnChange});
    // Alternating writes: two different vectors, or the same one twice.
    const Vector3 written[2] = {Vector3(1, 2, 3), changes ? Vector3(3, 2, 1) : Vector3(1, 2, 3)};
    velocity.Set(written[1]);
    unsigned frame = 0;
    AllocationReport allocations(state);
    for (auto _ : state) {
        velocity.Set(written[frame++ & 1u]);
        benchmark::DoNotOptimize(velocity);
    }
    benchmark::DoNotOptimize(listeners);
}
BENCHMARK(BM_ValueVector3Set)
    ->ArgNames({"listeners", "changed"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({3, 0})
    ->Args({3, 1});

void BM_MessageSendThreeListeners(benchmark::State& state) {
    platform::Engine engine;  // the send stamps game time
    Varnholt::Message<> message;
    Listener listeners[3];
    for (Listener& listener : listeners) message.AddListener({&listener, &Listener::OnMessage});
    AllocationReport allocations(state);
    for (auto _ : state) message.Send();
    benchmark::DoNotOptimize(listeners);
}
BENCHMARK(BM_MessageSendThreeListeners);

void BM_MessageFloatSendThreeListeners(benchmark::State& state) {
    Varnholt::Message<float> message;
    struct Impact {
        float total = 0;
        void On(float speed) { total += speed; }
    } listeners[3];
    for (Impact& listener : listeners) message.AddListener({&listener, &Impact::On});
    AllocationReport allocations(state);
    for (auto _ : state) message.Send(4.5f);
    benchmark::DoNotOptimize(listeners);
}
BENCHMARK(BM_MessageFloatSendThreeListeners);

}  // namespace
