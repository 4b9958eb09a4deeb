// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The program's four-part version, carried in its ELF file as a note that GetFileVersionText
// reads back from the file: the usual note header, the owner name "Morvane" and four 32-bit
// numbers (major, minor, release, build) in the byte order of the build.
struct TMorvaneVersionNote {
    std::uint32_t namesz;
    std::uint32_t descsz;
    std::uint32_t type;
    char name[8];
    std::uint32_t version[4];
};

inline constexpr char MorvaneVersionNoteName[] = "Morvane";
inline constexpr std::uint32_t MorvaneVersionNoteType = 1;
static_assert(sizeof(TMorvaneVersionNote) == 3 * 4 + 8 + 4 * 4, "a note has no padding of its own");

// Place once, at namespace scope, in the source of an executable.
#define MORVANE_VERSION_NOTE(major, minor, release, build)                                          \
    __attribute__((used, section(".note.morvane.version"), aligned(4)))          \
    static const TMorvaneVersionNote morvaneVersionNote = {                                          \
        sizeof(MorvaneVersionNoteName),                                                              \
        4 * sizeof(std::uint32_t),                                                                   \
        MorvaneVersionNoteType,                                                                      \
        {'M', 'o', 'r', 'v', 'a', 'n', 'e', '\0'},                                                   \
        {(major), (minor), (release), (build)}}
