/*
 * Times single quaternion and matrix operations on small fixed inputs, handing each result to
 * DoNotOptimize so that the compiler cannot drop it as unused.
 */
#include <benchmark/benchmark.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

void QuaternionTimesVector(benchmark::State& state) {
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    Vector3 v(1.0f, 2.0f, 3.0f);
    for (auto _ : state) {
        // Each product is the next input, so the multiplications form a chain and cannot overlap.
        // A rotation keeps the length, so v stays bounded.
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(QuaternionTimesVector);

void TrsAndInverse(benchmark::State& state) {
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    for (auto _ : state) {
        // No scale factor is zero, so the matrix has an inverse.
        const Matrix4x4 m = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, q, {2.0f, 0.5f, 1.0f});
        benchmark::DoNotOptimize(m.inverse());
    }
}
BENCHMARK(TrsAndInverse);

void LookRotation(benchmark::State& state) {
    Vector3 forward(0.3f, -0.2f, 0.9f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quaternion::LookRotation(forward, Vector3::up));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(LookRotation);

void EulerRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Quaternion::Euler(10.0f, 20.0f, 30.0f).eulerAngles());
    }
}
BENCHMARK(EulerRoundTrip);

}  // namespace
