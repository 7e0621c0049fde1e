// CharacterDescription: one fighter as data — colours, head style, body proportions, masses,
// damping, joint limits, the weapon and the hit-detection numbers of every kind of part. Read from
// assets/characters/<key>.json; whatever is missing or out of range keeps a sane default (logged),
// and a fighter that is broken as a whole (frozen, harmless, one-hit killing) is refused.
#pragma once

#include "engine/base/json.h"
#include "engine/base/math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flail {

/// The hit-detection classes a part may carry.
enum class HitClass { FightCollider, Head, Body, BodyAttack, WeaponAttack, WeaponBody };
/// The class named `text` ("Head", "Body", "BodyAttack", "WeaponAttack", "WeaponBody",
/// "FightCollider"), or nullopt.
std::optional<HitClass> hitClassNamed(std::string_view text);

/// The kinds of weapon a fighter may carry.
enum class WeaponKind { Sword, Axe, Spear, Hammer, Daggers, Staff, Mace, Gauntlets };
/// The kind named `text` ("sword", "axe", "spear", "hammer", "daggers", "staff", "mace",
/// "gauntlets"), or nullopt.
std::optional<WeaponKind> weaponKindNamed(std::string_view text);

/// Hit detection of one kind of part: its tag, the multiplier on damage it takes, the damage it deals.
/// `kind` in the file names the hit-detection class (see hitClassNamed); left out, it follows the
/// tag. sanitize() turns it into `hitClass`, the one the builder uses.
struct PartSpec {
    std::string tag;
    float damageRate = 1;
    float attackDamage = 0;
    std::string kindName;
    HitClass hitClass = HitClass::FightCollider;

    static void describe(JsonFields<PartSpec>& f) {
        f.field("tag", &PartSpec::tag)
            .field("damageRate", &PartSpec::damageRate)
            .field("attackDamage", &PartSpec::attackDamage)
            .field("kind", &PartSpec::kindName);
    }
};

/// Colours as "#rrggbb" texts or palette names.
struct ColorSpec {
    std::string primary = "#808890";
    std::string secondary = "#40444c";
    std::string skin = "#e8b98a";
    std::string trim = "#ffcc33";
    std::string hair = "#3a2a1e";

    static void describe(JsonFields<ColorSpec>& f) {
        f.field("primary", &ColorSpec::primary)
            .field("secondary", &ColorSpec::secondary)
            .field("skin", &ColorSpec::skin)
            .field("trim", &ColorSpec::trim)
            .field("hair", &ColorSpec::hair);
    }
};

/// Proportions in world units.
struct BodySpec {
    float torsoLength = 1.0f;
    float torsoWidth = 0.54f;
    float headRadius = 0.32f;
    float upperArm = 0.5f;
    float foreArm = 0.46f;
    float limbWidth = 0.18f;
    float fistRadius = 0.12f;
    float thigh = 0.56f;
    float shin = 0.52f;
    float footLength = 0.3f;

    static void describe(JsonFields<BodySpec>& f) {
        f.field("torsoLength", &BodySpec::torsoLength)
            .field("torsoWidth", &BodySpec::torsoWidth)
            .field("headRadius", &BodySpec::headRadius)
            .field("upperArm", &BodySpec::upperArm)
            .field("foreArm", &BodySpec::foreArm)
            .field("limbWidth", &BodySpec::limbWidth)
            .field("fistRadius", &BodySpec::fistRadius)
            .field("thigh", &BodySpec::thigh)
            .field("shin", &BodySpec::shin)
            .field("footLength", &BodySpec::footLength);
    }
};

/// Kilograms per part (each arm and leg part counts once per side). Jointed neighbours stay
/// within about 5:1 of each other, and the parts that strike or are struck hardest (head, fist,
/// weapon) are not the lightest: the solver then holds the joints under the game's pushes.
struct MassSpec {
    float torso = 0.18f;
    float head = 0.085f;
    float upperArm = 0.055f;
    float foreArm = 0.055f;
    float fist = 0.075f;
    float thigh = 0.06f;
    float shin = 0.055f;
    float foot = 0.05f;

    static void describe(JsonFields<MassSpec>& f) {
        f.field("torso", &MassSpec::torso)
            .field("head", &MassSpec::head)
            .field("upperArm", &MassSpec::upperArm)
            .field("foreArm", &MassSpec::foreArm)
            .field("fist", &MassSpec::fist)
            .field("thigh", &MassSpec::thigh)
            .field("shin", &MassSpec::shin)
            .field("foot", &MassSpec::foot);
    }
};

/// Velocity damping of every part, 1/s.
struct DampingSpec {
    float linear = 0.15f;
    float angular = 1.5f;

    static void describe(JsonFields<DampingSpec>& f) {
        f.field("linear", &DampingSpec::linear).field("angular", &DampingSpec::angular);
    }
};

/// Hinge limits [lower, upper] in degrees for the right side (the left side mirrors them).
struct JointSpec {
    std::vector<float> neck{-35, 35};
    std::vector<float> shoulder{-170, 170};
    std::vector<float> elbow{-5, 150};
    std::vector<float> wrist{-40, 40};
    std::vector<float> hip{-110, 60};
    std::vector<float> knee{-5, 140};
    std::vector<float> ankle{-30, 30};

    static void describe(JsonFields<JointSpec>& f) {
        f.field("neck", &JointSpec::neck)
            .field("shoulder", &JointSpec::shoulder)
            .field("elbow", &JointSpec::elbow)
            .field("wrist", &JointSpec::wrist)
            .field("hip", &JointSpec::hip)
            .field("knee", &JointSpec::knee)
            .field("ankle", &JointSpec::ankle);
    }
};

/// The weapon: kind ("kind" in the file, see weaponKindNamed; sanitize() sets `kind` from it),
/// handle and edge sizes in world units, the mass of one weapon in kilograms, the hands that hold
/// one ("right", "left"). `grip` is where the fist holds the handle, as a share of the handle from
/// its butt (negative: the kind's usual grip).
struct WeaponSpec {
    std::string kindName = "sword";
    WeaponKind kind = WeaponKind::Sword;
    float handleLength = 0.42f;
    float edgeLength = 1.4f;
    float edgeWidth = 0.2f;
    float mass = 0.11f;
    std::vector<std::string> hands{"right"};
    std::string color = "#dfe6ee";
    std::string handleColor = "#6b4a2b";
    float grip = -1;

    static void describe(JsonFields<WeaponSpec>& f) {
        f.field("kind", &WeaponSpec::kindName)
            .field("handleLength", &WeaponSpec::handleLength)
            .field("edgeLength", &WeaponSpec::edgeLength)
            .field("edgeWidth", &WeaponSpec::edgeWidth)
            .field("mass", &WeaponSpec::mass)
            .field("hands", &WeaponSpec::hands)
            .field("color", &WeaponSpec::color)
            .field("handleColor", &WeaponSpec::handleColor)
            .field("grip", &WeaponSpec::grip);
    }
};

struct PartsSpec {
    PartSpec head{"head", 1.4f, 2, "", HitClass::Head};
    PartSpec torso{"body", 1, 2, "", HitClass::Body};
    PartSpec limb{"body", 0.8f, 0, "", HitClass::FightCollider};
    PartSpec fist{"bodyAttack", 0.7f, 3, "", HitClass::BodyAttack};
    PartSpec foot{"bodyAttack", 0.7f, 2.6f, "", HitClass::BodyAttack};
    PartSpec handle{"weaponBody", 1, 2.2f, "", HitClass::WeaponBody};
    PartSpec edge{"weaponAttack", 1, 7.5f, "", HitClass::WeaponAttack};

    static void describe(JsonFields<PartsSpec>& f) {
        f.field("head", &PartsSpec::head)
            .field("torso", &PartsSpec::torso)
            .field("limb", &PartsSpec::limb)
            .field("fist", &PartsSpec::fist)
            .field("foot", &PartsSpec::foot)
            .field("handle", &PartsSpec::handle)
            .field("edge", &PartsSpec::edge);
    }
};

struct CharacterDescription {
    int id = 0;
    std::string key;
    std::string name = "Fighter";
    std::string prefab;
    ColorSpec colors;
    std::string headStyle = "bald";
    BodySpec body;
    MassSpec mass;
    DampingSpec damping;
    JointSpec joints;
    WeaponSpec weapon;
    PartsSpec parts;

    static void describe(JsonFields<CharacterDescription>& f) {
        f.field("id", &CharacterDescription::id)
            .field("key", &CharacterDescription::key)
            .field("name", &CharacterDescription::name)
            .field("prefab", &CharacterDescription::prefab)
            .field("colors", &CharacterDescription::colors)
            .field("headStyle", &CharacterDescription::headStyle)
            .field("body", &CharacterDescription::body)
            .field("mass", &CharacterDescription::mass)
            .field("damping", &CharacterDescription::damping)
            .field("joints", &CharacterDescription::joints)
            .field("weapon", &CharacterDescription::weapon)
            .field("parts", &CharacterDescription::parts);
    }

    /// Reads the text resource "characters/<key>". A missing or malformed text logs an error and
    /// gives the built-in defaults under that key; bad values are fixed by sanitize().
    static CharacterDescription load(std::string_view key);
    /// Parses `text` (`where` names it in log lines); nullopt when it is not a JSON object.
    static std::optional<CharacterDescription> parse(std::string_view text, std::string_view where);

    /// Clamps sizes, masses, damping and limits into ranges the physics can take and reads the
    /// weapon kind and the parts' hit-detection classes, with one warning per fixed value.
    /// Returns the number of values it changed.
    int sanitize();
    /// Why this fighter, taken as a whole, is unplayable ("cannot move (...)", "cannot hurt
    /// (...)", "kills in one hit (...)"), or "" when it is fine. load() refuses such a fighter
    /// with one error line and uses the built-in default under the same id, key and name.
    std::string fault() const;

    /// Whether the weapon is worn on the fists (the brawler's gauntlets) rather than held.
    bool fistWeapons() const { return weapon.kind == WeaponKind::Gauntlets; }
    /// Whether a weapon is held in the hand on `side` ("right" / "left").
    bool holds(std::string_view side) const;
};

/// A colour from "#rrggbb" (or "#rgb") or a palette name; `fallback` (logged) otherwise.
Color parseColor(std::string_view text, Color fallback, std::string_view where);

} // namespace flail
