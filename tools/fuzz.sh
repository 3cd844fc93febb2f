#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, the code under test instrumented) and runs
# each for a set time on a working copy of its corpus, so new finds do not touch fuzz/corpus.
# Usage: tools/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]   (default 60 s; all targets)
# A crash stops the run with the target's exit code and leaves the input in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(scene-loader-fuzz settings-fuzz input-script-fuzz)
fi
tools/setup.sh
if ! command -v clang++ >/dev/null; then
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    $sudo apt-get install -y -qq --no-install-recommends clang
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"
mkdir -p build/fuzz/findings
for target in "${targets[@]}"; do
    case "$target" in
        scene-loader-fuzz) corpus=scene ;;
        *) corpus="${target%-fuzz}" ;;
    esac
    work="build/fuzz/corpus/$corpus"
    mkdir -p "$work"
    cp -n "fuzz/corpus/$corpus"/* "$work"/ 2>/dev/null || true
    options=(-max_total_time="$seconds" -max_len=65536 -len_control=0 -timeout=10 -rss_limit_mb=2048
             -artifact_prefix=build/fuzz/findings/"$target"-)
    if [ "$target" = scene-loader-fuzz ]; then
        options+=(-dict=fuzz/scene.dict)
    fi
    echo "== $target for $seconds s"
    "build/fuzz/fuzz/$target" "${options[@]}" "$work"
done
