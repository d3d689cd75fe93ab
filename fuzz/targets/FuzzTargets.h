#pragma once
// What each fuzz target does with one input. libFuzzer calls these from fuzz/main under clang
// with ASan and UBSan; the native tests run every file of fuzz/corpus/<target>/ through them, so
// seeds and every crash ever found stay regression tests.

#include <cstddef>
#include <cstdint>

// The whole game on a store filled from the input, for a few frames with the gate open and a
// time answer to process. Input: lines "key<TAB>i:<int>" / "f:<float>" / "s:<text>".
void FuzzGameStore(const std::uint8_t* data, std::size_t size);
// The HTTP Date parser the trusted time goes through.
void FuzzDateHeader(const std::uint8_t* data, std::size_t size);
// The web host's path resolver on a request target, against a small root with a way out.
void FuzzPathResolver(const std::uint8_t* data, std::size_t size);
// The content reader on the text of one recipe file.
void FuzzTaskRecord(const std::uint8_t* data, std::size_t size);
