# What ./test.sh --sanitize and --fuzz share: clang with its runtimes, a build
# folder of their own, and the sanitizers' run-time options. Sourced after
# setup.sh.

# lumra_clang_setup BUILD COMPILE_FLAGS LINK_FLAGS [cmake arguments...]:
# installs what is missing and configures BUILD with clang, once.
lumra_clang_setup() {
    local build="$1" flags="$2" link="$3"
    shift 3
    lumra_install
    lumra_install "${LUMRA_SANITIZER_PACKAGES[@]}"
    [ -f "$build/build.ninja" ] && return 0
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    CC=clang-14 CXX=clang++-14 cmake -S "$LUMRA_ROOT" -B "$build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
        -DCMAKE_CXX_FLAGS="$flags -fno-omit-frame-pointer -O1 -g" \
        -DCMAKE_EXE_LINKER_FLAGS="$link" "$@"
}

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$LUMRA_ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
    export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi
export QT_QPA_PLATFORM=offscreen
