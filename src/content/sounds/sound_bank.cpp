// SoundBank name table.
#include "content/sounds/sound_bank.h"

#include "content/sounds/effect_clips.h"
#include "content/sounds/music_loops.h"
#include "engine/base/log.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace flail {
namespace {
// Maps clip names to the functions that render them. Every query goes through find() over the one
// table CLIPS, and nothing is cached, so each request renders afresh.
struct Entry {
    std::string_view name;
    PcmBuffer (*make)();
    bool loop;
    std::vector<std::int16_t> (*make16)() = nullptr; // the loops: mixed straight to 16 bits
};
// The size must match the rows: a spare entry would have an empty name and a null make. Effects
// leave make16 null, which makeClip16 tests.
constexpr std::array<Entry, 9> CLIPS{{
    {"click", EffectClips::click, false},
    {"weaponAttack", EffectClips::weaponAttack, false},
    {"bodyAttack", EffectClips::bodyAttack, false},
    {"body", EffectClips::body, false},
    {"weaponCollision", EffectClips::weaponCollision, false},
    {"coinCollect", EffectClips::coinCollect, false},
    {"knockOut", EffectClips::knockOut, false},
    {"bg_normal", MusicLoops::normal, true, MusicLoops::normal16},
    {"bg_fight", MusicLoops::fight, true, MusicLoops::fight16},
}};
// Built from CLIPS at compile time, so names() keeps the table's order and its span stays valid
// for the whole run.
constexpr std::array<std::string_view, CLIPS.size()> NAMES = [] {
    std::array<std::string_view, CLIPS.size()> n{};
    for (std::size_t i = 0; i < CLIPS.size(); ++i)
        n[i] = CLIPS[i].name;
    return n;
}();
const Entry* find(std::string_view name) {
    for (const Entry& e : CLIPS)
        if (e.name == name) return &e;
    return nullptr;
}
} // namespace

std::span<const std::string_view> SoundBank::names() {
    return NAMES;
}

bool SoundBank::has(std::string_view name) {
    return find(name) != nullptr;
}

bool SoundBank::isLoop(std::string_view name) {
    const Entry* e = find(name);
    return e && e->loop;
}

SoundBank::Clip16 SoundBank::makeClip16(std::string_view name) {
    const Entry* e = find(name);
    // make16 returns bare samples, so the 2 states their stereo layout. Effects and unknown names
    // fall through to makeClip, which logs the warning.
    if (e && e->make16) return {e->make16(), 2};
    PcmBuffer pcm = makeClip(name);
    return {pcm.toInt16(), pcm.channels()};
}

PcmBuffer SoundBank::makeClip(std::string_view name) {
    if (const Entry* e = find(name)) return e->make();
    Log::warning("SoundBank: no clip named '" + std::string(name) + "'");
    return {};
}

} // namespace flail
