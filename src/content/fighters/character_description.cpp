// Reading and checking character descriptions: values are clamped one by one, then the fighter
// as a whole is checked, and a clearly broken one is refused. Text from the file is quoted in
// log lines through printableForLog (control bytes escaped, length capped).
#include "content/fighters/character_description.h"

#include "combat/constants.h"
#include "content/art/palette.h"
#include "engine/base/log.h"
#include "engine/base/text_util.h"
#include "engine/scene/resources.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace flail {
namespace {

// Turns character JSON into a description a fighter can be built from. load() fetches and parses
// the text, settles the key, has sanitize() repair values one at a time, and then asks fault()
// whether the repaired fighter works as a whole. That order matters: fault() relies on the weapon
// kind, the ordered joint limits and the hit classes that sanitize() sets. A text that can't be
// read or parsed continues as the defaults, while a refused fighter is replaced by them, so load()
// returns a description in either case. parseColor() stands apart and is called when colours are
// needed.
constexpr size_t QUOTE_BYTES = 80; // of outside text in one log line

// The whole-fighter checks. Every mode starts a fighter at 100 HP; a hit deals the striking
// part's attack times the struck part's damage rate.
constexpr float STARTING_HP = 100;
constexpr float LEAST_USEFUL_HIT = 0.5f;    // HP of a default fighter's head: 200 clean hits to win
constexpr float FROZEN_LINEAR_DAMPING = 10; // 1/s: any push is gone within a tenth of a second
constexpr float FROZEN_MASS_FACTOR = 25;    // the fixed control forces move it at 1/25 of the pace
constexpr float LOCKED_JOINT_DEGREES = 1;

std::string quote(std::string_view text) {
    return "'" + printableForLog(text, QUOTE_BYTES) + "'";
}

// MassSpec holds the mass of one side, so arm and leg parts count twice; a held weapon counts once
// per hand. The defaults give 0.18 + 0.085 + 2 * 0.35 + 0.11 = 1.075 kg. Gauntlets add nothing
// here.
float totalMass(const CharacterDescription& d) {
    const MassSpec& m = d.mass;
    float total = m.torso + m.head + 2 * (m.upperArm + m.foreArm + m.fist + m.thigh + m.shin + m.foot);
    if (!d.fistWeapons()) total += d.weapon.mass * (d.holds("right") && d.holds("left") ? 2.0f : 1.0f);
    return total;
}

// The width of a joint's range in degrees: the default elbow {-5, 150} gives 155. A list without
// exactly two entries counts as 0, which fault() takes as locked. The result is not negative once
// sanitize() has ordered the pair.
float span(const std::vector<float>& limits) {
    return limits.size() == 2 ? limits[1] - limits[0] : 0;
}

// Whether the part deals its attack when it hits: by its class once sanitize() has set it, by
// its tag before (the built-in description).
bool strikes(const PartSpec& p) {
    // Head and Body are left out on purpose of this test: the default head and torso carry an
    // attack of 2, yet they don't count as strikers in fault().
    if (p.hitClass == HitClass::BodyAttack || p.hitClass == HitClass::WeaponAttack ||
        p.hitClass == HitClass::WeaponBody)
        return true;
    // The tag counts only while no class is named, so a part whose kind is "FightCollider" stays
    // passive even with the tag "weaponAttack".
    return p.kindName.empty() && (p.tag == "bodyAttack" || p.tag == "weaponAttack" ||
                                  p.tag == "bodyWeaponAttack" || p.tag == "weaponBody");
}

// Repairs values in place through references, logs each repair under one prefix and counts them
// for sanitize() to return. The prefix goes into the log as given, so the caller must escape it
// first.
class Fixer {
  public:
    explicit Fixer(std::string where) : where_(std::move(where)) {}

    // Both bounds are allowed values. Too large or too small a number moves to the nearer bound: a
    // torsoLength of 9 in [0.4, 2.5] becomes 2.5.
    void range(float& value, float lo, float hi, const char* name) {
        if (std::isfinite(value) && value >= lo && value <= hi) return;
        // NaN has no nearer bound, so anything not finite becomes `lo`. That includes positive
        // infinity, which does not become `hi`.
        float fixed = std::isfinite(value) ? clampf(value, lo, hi) : lo;
        Log::warning(where_ + ": " + name + " = " + std::to_string(value) + " is outside [" +
                     std::to_string(lo) + ", " + std::to_string(hi) + "], using " + std::to_string(fixed));
        // Assigned after the warning, which still has to show the rejected number.
        value = fixed;
        ++changes;
    }
    // A usable pair is kept, a reversed one is swapped and kept, and anything else is replaced as
    // a whole by the default. {150, -5} becomes {-5, 150}, whereas {-200, 90} is not clamped but
    // dropped. Equal limits pass and leave the joint with no range.
    void limits(std::vector<float>& l, const std::vector<float>& fallback, const char* name) {
        // The size test must come first: it stops the evaluation before l[0] and l[1] are read
        // from a shorter list.
        bool ok = l.size() == 2 && std::isfinite(l[0]) && std::isfinite(l[1]) && std::fabs(l[0]) <= 180 &&
                  std::fabs(l[1]) <= 180;
        if (ok && l[0] > l[1]) {
            Log::warning(where_ + ": joints." + name + " lists the upper limit first; swapped");
            std::swap(l[0], l[1]);
            ++changes;
        }
        if (ok) return;
        Log::warning(where_ + ": joints." + name +
                     " must be [lower, upper] in degrees within [-180, 180]; using the default");
        l = fallback;
        ++changes;
    }
    // The numbers are clamped before the class is chosen, because hitClass() reads attackDamage: a
    // "body" part with an attack of -1 is first raised to 0 and then becomes a FightCollider.
    void part(PartSpec& p, const char* name) {
        // The joined name is a temporary that lives until the end of the statement, long enough
        // for range() to use its pointer during the call.
        range(p.damageRate, 0, 10, (std::string("parts.") + name + ".damageRate").c_str());
        range(p.attackDamage, 0, 100, (std::string("parts.") + name + ".attackDamage").c_str());
        p.hitClass = hitClass(p, name);
    }

    int changes = 0;

  private:
    /// The class the part's `kind` names, else the one its tag implies (a "body" part that deals
    /// no damage is a plain FightCollider: passive, it never counts hits).
    HitClass hitClass(PartSpec& p, const char* name) {
        // A named class wins over the tag, so the two may disagree; the tag is left untouched.
        if (!p.kindName.empty()) {
            if (auto named = hitClassNamed(p.kindName)) return *named;
            Log::warning(where_ + ": parts." + name + ": unknown hit-detection class " + quote(p.kindName) +
                         "; the part never hurts");
            ++changes;
            p.kindName = "FightCollider"; // fixed once: a second look finds nothing to fix
            return HitClass::FightCollider;
        }
        const std::string& t = p.tag;
        if (t == Constants::Tag::TAG_HEAD) return HitClass::Head;
        if (t == Constants::Tag::TAG_BODY)
            return p.attackDamage > 0 ? HitClass::Body : HitClass::FightCollider;
        if (t == Constants::Tag::TAG_BODY_ATTACK) return HitClass::BodyAttack;
        if (t == Constants::Tag::TAG_WEAPON_BODY) return HitClass::WeaponBody;
        if (t == Constants::Tag::TAG_WEAPON_ATTACK || t == Constants::Tag::TAG_BODY_WEAPON_ATTACK)
            return HitClass::WeaponAttack;
        // This fallback is not added to `changes`, because the tag keeps its text; a further
        // sanitize() logs the same warning again.
        Log::warning(where_ + ": parts." + name + ": tag " + quote(t) +
                     " is none of the six part tags; the part never hurts");
        return HitClass::FightCollider;
    }

    std::string where_;
};

// Gives 0 to 15, or -1 for any other character; parseColor() uses the negative value to reject the
// text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, and a plain char above 127 may be negative.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

// The match is exact, including case: "head" is not "Head" and gives nullopt, which hitClass()
// then reports.
std::optional<HitClass> hitClassNamed(std::string_view text) {
    static constexpr std::pair<std::string_view, HitClass> NAMES[] = {
        {"FightCollider", HitClass::FightCollider},
        {"Head", HitClass::Head},
        {"Body", HitClass::Body},
        {"BodyAttack", HitClass::BodyAttack},
        {"WeaponAttack", HitClass::WeaponAttack},
        {"WeaponBody", HitClass::WeaponBody}};
    for (const auto& [name, value] : NAMES)
        if (name == text) return value;
    return std::nullopt;
}

// The names are lower case and compared exactly, so "Sword" is unknown and sanitize() falls back
// to a sword with a warning.
std::optional<WeaponKind> weaponKindNamed(std::string_view text) {
    static constexpr std::pair<std::string_view, WeaponKind> NAMES[] = {
        {"sword", WeaponKind::Sword},     {"axe", WeaponKind::Axe},
        {"spear", WeaponKind::Spear},     {"hammer", WeaponKind::Hammer},
        {"daggers", WeaponKind::Daggers}, {"staff", WeaponKind::Staff},
        {"mace", WeaponKind::Mace},       {"gauntlets", WeaponKind::Gauntlets}};
    for (const auto& [name, value] : NAMES)
        if (name == text) return value;
    return std::nullopt;
}

Color parseColor(std::string_view text, Color fallback, std::string_view where) {
    // Only lengths 4 and 7 get in, so there are 3 or 6 digits and the six slots of `v` are enough.
    if (!text.empty() && text.front() == '#' && (text.size() == 7 || text.size() == 4)) {
        bool ok = true;
        int v[6] = {};
        size_t n = text.size() - 1;
        // Stops at the first character that is not a hex digit.
        for (size_t i = 0; i < n && ok; ++i)
            ok = (v[i] = hexDigit(text[i + 1])) >= 0;
        if (ok) {
            auto channel = [](int value) { return static_cast<float>(value) / 255.0f; };
            // A short digit stands for the same digit twice, and d * 16 + d = d * 17: "#f80" gives
            // 255, 136 and 0.
            if (n == 3) return {channel(v[0] * 17), channel(v[1] * 17), channel(v[2] * 17), 1};
            // Two digits make one channel: "#ffcc33" gives 15 * 16 + 15 = 255, 12 * 16 + 12 = 204
            // and 3 * 16 + 3 = 51.
            return {channel(v[0] * 16 + v[1]), channel(v[2] * 16 + v[3]), channel(v[4] * 16 + v[5]), 1};
        }
    }
    // Text starting with '#' that failed above is looked up here too, so both forms share one
    // warning and one fallback.
    if (auto named = Palette::byName(text)) return *named;
    Log::warning(printableForLog(where, QUOTE_BYTES) + ": " + quote(text) +
                 " is not a colour (#rrggbb or a palette name)");
    return fallback;
}

std::optional<CharacterDescription> CharacterDescription::parse(std::string_view text,
                                                                std::string_view where) {
    return Json::read<CharacterDescription>(text, where);
}

CharacterDescription CharacterDescription::load(std::string_view key) {
    // The key is appended as it stands, without an extension.
    std::string path = "characters/" + std::string(key);
    const std::string shownPath = printableForLog(path, QUOTE_BYTES);
    std::optional<CharacterDescription> d;
    if (auto text = Resources::loadText(path))
        d = parse(*text, path);
    else
        Log::error("no character description at '" + shownPath + "'; the fighter uses the built-in defaults");
    // Missing text and failed parsing meet here: the defaults then take the same steps as a
    // description that was read.
    if (!d) d.emplace();
    // The requested key wins over the one in the text; an empty one is filled in without a
    // warning. This comes before sanitize(), which puts the key into its log lines.
    if (d->key != key) {
        if (!d->key.empty())
            Log::warning(shownPath + ": key " + quote(d->key) + " differs from the file name; using " +
                         quote(key));
        d->key = std::string(key);
    }
    d->sanitize();
    if (std::string broken = d->fault(); !broken.empty()) {
        Log::error(shownPath + ": refused, the fighter " + broken + "; using the built-in default fighter");
        // Only the identity fields are carried over; colours, body, weapon and parts are all
        // defaults. They skip sanitize() because their initialisers already set the weapon kind
        // and hit classes.
        CharacterDescription fallback;
        fallback.id = d->id;
        fallback.key = d->key;
        fallback.name = d->name;
        fallback.prefab = d->prefab;
        return fallback;
    }
    return *d;
}

// Checks run in order and the first that fails gives the reason, worded to follow "the fighter" in
// load()'s error line.
std::string CharacterDescription::fault() const {
    // All four joints must be locked for a refusal: a knee range of 2 degrees is enough to pass.
    // Neck, wrist and ankle are not considered.
    if (span(joints.shoulder) < LOCKED_JOINT_DEGREES && span(joints.elbow) < LOCKED_JOINT_DEGREES &&
        span(joints.hip) < LOCKED_JOINT_DEGREES && span(joints.knee) < LOCKED_JOINT_DEGREES)
        return "cannot move (shoulders, elbows, hips and knees are all locked)";
    // sanitize() lets linear damping go up to 20, so values from 10 to 20 survive the clamping and
    // are refused here.
    if (damping.linear >= FROZEN_LINEAR_DAMPING)
        return "cannot move (linear damping " + std::to_string(damping.linear) + "/s stops every push)";
    // Computed once from the defaults, about 1.075 kg, which puts the limit near 26.9 kg. Single
    // parts may weigh up to 20 kg, so it takes the sum to find such a fighter.
    static const float DEFAULT_MASS = totalMass(CharacterDescription{});
    if (float kilograms = totalMass(*this); kilograms >= FROZEN_MASS_FACTOR * DEFAULT_MASS)
        return "cannot move (" + std::to_string(kilograms) + " kg, the controls can barely push it)";

    const PartSpec* strikers[] = {&parts.head, &parts.torso,  &parts.limb, &parts.fist,
                                  &parts.foot, &parts.handle, &parts.edge};
    float strongest = 0;
    for (const PartSpec* p : strikers) {
        bool weaponPart = p == &parts.handle || p == &parts.edge;
        if (weaponPart && fistWeapons()) continue; // gauntlets have no handle or edge
        if (strikes(*p)) strongest = std::max(strongest, p->attackDamage);
    }
    // Measured against the default head, not this fighter's own, since the blow lands on an
    // opponent. At a rate of 1.4 the default edge takes 7.5 * 1.4 = 10.5 HP, and an attack below
    // about 0.36 is too weak.
    const float headRate = PartsSpec{}.head.damageRate;
    if (strongest * headRate < LEAST_USEFUL_HIT) return "cannot hurt (no striking part deals damage)";
    // And the other way round: the default fighter's best blow must take something off some
    // body part, or no fight against this one can end.
    static const float DEFAULT_BLOW = [] {
        // With the default numbers this is the edge's 7.5.
        PartsSpec d;
        return std::max(
            {d.edge.attackDamage, d.handle.attackDamage, d.fist.attackDamage, d.foot.attackDamage});
    }();
    // Holds the highest damage rate among the body parts, because one vulnerable part is enough to
    // end a fight. Against a blow of 7.5, a rate of 0.06 gives 0.45 HP and is refused, while 0.07
    // gives 0.525 and passes.
    float weakest = 0;
    for (const PartSpec* p : {&parts.head, &parts.torso, &parts.limb, &parts.fist, &parts.foot})
        weakest = std::max(weakest, p->damageRate);
    if (DEFAULT_BLOW * weakest < LEAST_USEFUL_HIT)
        return "cannot be hurt (every body part's damageRate is " + std::to_string(weakest) + " or less)";
    // An attack of 71 takes 99.4 HP and passes; 72 takes 100.8 and is refused, although sanitize()
    // accepts attacks up to 100.
    if (strongest * headRate >= STARTING_HP)
        return "kills in one hit (attack " + std::to_string(strongest) + " against " +
               std::to_string(static_cast<int>(STARTING_HP)) + " HP)";
    return {};
}

// Each repair leaves a value that passes its own check, so calling this again on the same
// description returns 0.
int CharacterDescription::sanitize() {
    Fixer fix("characters/" + printableForLog(key, QUOTE_BYTES));
    BodySpec& b = body;
    fix.range(b.torsoLength, 0.4f, 2.5f, "body.torsoLength");
    fix.range(b.torsoWidth, 0.2f, 1.5f, "body.torsoWidth");
    fix.range(b.headRadius, 0.1f, 0.8f, "body.headRadius");
    fix.range(b.upperArm, 0.15f, 1.5f, "body.upperArm");
    fix.range(b.foreArm, 0.15f, 1.5f, "body.foreArm");
    fix.range(b.limbWidth, 0.05f, 0.5f, "body.limbWidth");
    fix.range(b.fistRadius, 0.05f, 0.4f, "body.fistRadius");
    fix.range(b.thigh, 0.15f, 1.5f, "body.thigh");
    fix.range(b.shin, 0.15f, 1.5f, "body.shin");
    fix.range(b.footLength, 0.1f, 0.8f, "body.footLength");
    MassSpec& m = mass;
    // The pairs are copies but hold pointers, so range() writes into `mass` itself. The lower
    // bound above zero keeps every part from being massless.
    for (auto [v, n] : {std::pair{&m.torso, "mass.torso"},
                        {&m.head, "mass.head"},
                        {&m.upperArm, "mass.upperArm"},
                        {&m.foreArm, "mass.foreArm"},
                        {&m.fist, "mass.fist"},
                        {&m.thigh, "mass.thigh"},
                        {&m.shin, "mass.shin"},
                        {&m.foot, "mass.foot"}})
        fix.range(*v, 0.005f, 20, n);
    fix.range(damping.linear, 0, 20, "damping.linear");
    fix.range(damping.angular, 0, 50, "damping.angular");
    JointSpec defaults;
    fix.limits(joints.neck, defaults.neck, "neck");
    fix.limits(joints.shoulder, defaults.shoulder, "shoulder");
    fix.limits(joints.elbow, defaults.elbow, "elbow");
    fix.limits(joints.wrist, defaults.wrist, "wrist");
    fix.limits(joints.hip, defaults.hip, "hip");
    fix.limits(joints.knee, defaults.knee, "knee");
    fix.limits(joints.ankle, defaults.ankle, "ankle");
    // Must run before the fistWeapons() test below, which reads the weapon.kind set here.
    if (auto named = weaponKindNamed(weapon.kindName)) {
        weapon.kind = *named;
    } else {
        Log::warning("characters/" + printableForLog(key, QUOTE_BYTES) + ": unknown weapon kind " +
                     quote(weapon.kindName) + ", using a sword");
        weapon.kindName = "sword";
        weapon.kind = WeaponKind::Sword;
        ++fix.changes;
    }
    // Gauntlets have no handle or edge, so their sizes and weapon mass are left unchecked.
    if (!fistWeapons()) {
        fix.range(weapon.handleLength, 0.1f, 3, "weapon.handleLength");
        fix.range(weapon.edgeLength, 0.1f, 2.5f, "weapon.edgeLength");
        fix.range(weapon.edgeWidth, 0.05f, 1, "weapon.edgeWidth");
        fix.range(weapon.mass, 0.01f, 20, "weapon.mass");
        // A negative grip asks for the kind's usual one; clamping it would turn it into 0, a grip
        // at the very butt.
        if (weapon.grip >= 0) fix.range(weapon.grip, 0, 1, "weapon.grip");
    }
    static const char* STYLES[] = {"helmet",  "crest",  "beard",   "hood",
                                   "topknot", "horned", "bandana", "bald"};
    if (std::find_if(std::begin(STYLES), std::end(STYLES), [&](const char* k) { return headStyle == k; }) ==
        std::end(STYLES)) {
        Log::warning("characters/" + printableForLog(key, QUOTE_BYTES) + ": unknown head style " +
                     quote(headStyle) + ", using a bare head");
        headStyle = "bald";
        ++fix.changes;
    }
    // One known hand is enough to keep the list as it is; only when both are absent is the whole
    // list replaced.
    if (!holds("right") && !holds("left")) {
        Log::warning("characters/" + printableForLog(key, QUOTE_BYTES) +
                     ": weapon.hands names no hand, using the right one");
        weapon.hands = {"right"};
        ++fix.changes;
    }
    fix.part(parts.head, "head");
    fix.part(parts.torso, "torso");
    fix.part(parts.limb, "limb");
    fix.part(parts.fist, "fist");
    fix.part(parts.foot, "foot");
    fix.part(parts.handle, "handle");
    fix.part(parts.edge, "edge");
    return fix.changes;
}

// Looks for the exact name, so a hand listed twice still counts as one in totalMass().
bool CharacterDescription::holds(std::string_view side) const {
    return std::find(weapon.hands.begin(), weapon.hands.end(), side) != weapon.hands.end();
}

} // namespace flail
