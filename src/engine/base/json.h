// JSON records: a record type lists its members once, by name and member pointer, and Json
// reads a text into it (members missing from the text keep their defaults) or writes it out.
//
//     struct Wave {
//         int count = 1;
//         std::vector<std::string> names;
//         static void describe(JsonFields<Wave>& f) { f.field("count", &Wave::count).field("names",
//         &Wave::names); }
//     };
//     std::optional<Wave> wave = Json::read<Wave>(text, "assets/levels.json");
//
// Bad input never throws out of here. A malformed text (or one that is not an object) logs one
// error line naming the source and gives none. A member of the wrong type, or a number that does
// not fit its field, logs one warning naming the member path ("waves[2].count") and keeps that
// member's default; the rest of the record is still read. A wrong element inside a list becomes
// the element type's default, so later elements keep their positions. Unknown members are
// ignored. Member types: int, float, double, bool, std::string, Vec2, Vec3 ({"x":..,"y":..,"z":..},
// missing components keep theirs), nested records, and std::vector of any of these.
#pragma once

#include "engine/base/math.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace flail {

template <class T> class JsonFields;

/// A type that lists its members with `static void describe(JsonFields<T>&)`.
template <class T>
concept JsonRecord = requires(JsonFields<T>& fields) {
    T::describe(fields);
};

namespace json_detail {

using Node = nlohmann::ordered_json; // keeps members in declaration order when writing

/// One read in progress: where the text came from and the member path being read, for log lines.
class ReadContext {
  public:
    explicit ReadContext(std::string_view where) : where_(where) {}

    /// Appends a path segment for as long as it lives.
    class Scope {
      public:
        Scope(std::string& path, size_t keep) : path_(path), keep_(keep) {}
        ~Scope() { path_.resize(keep_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        std::string& path_;
        size_t keep_;
    };
    Scope member(std::string_view name);
    Scope element(size_t index);

    /// Logs that the value at the current path is not what the field needs.
    void wrongType(const Node& value, const char* expected);
    /// Logs that a number at the current path does not fit the field.
    void outOfRange(const Node& value, const char* fieldKind);

  private:
    std::string where_;
    std::string path_;
};

// Leaf readers: assign on success, log and leave `out` untouched otherwise.
void readValue(ReadContext& context, const Node& node, int& out);
void readValue(ReadContext& context, const Node& node, float& out);
void readValue(ReadContext& context, const Node& node, double& out);
void readValue(ReadContext& context, const Node& node, bool& out);
void readValue(ReadContext& context, const Node& node, std::string& out);
void readValue(ReadContext& context, const Node& node, Vec2& out);
void readValue(ReadContext& context, const Node& node, Vec3& out);

bool isObject(const Node& node);
bool isArray(const Node& node);
size_t arraySize(const Node& node);
const Node& arrayAt(const Node& node, size_t index);
const Node* findMember(const Node& node, std::string_view name);

void writeValue(Node& node, int value);
void writeValue(Node& node, float value);
void writeValue(Node& node, double value);
void writeValue(Node& node, bool value);
void writeValue(Node& node, const std::string& value);
void writeValue(Node& node, const Vec2& value);
void writeValue(Node& node, const Vec3& value);

void makeObject(Node& node);
Node& addMember(Node& node, std::string_view name);
void makeArray(Node& node);
Node& appendElement(Node& node);

/// Parses `text`; on success calls `fill` with the root object. Catches everything.
bool parseAndRead(std::string_view text, std::string_view where,
                  void (*fill)(ReadContext&, const Node&, void*), void* target);
/// Builds a document with `fill` and prints it; "" (and an error line) if that fails.
std::string build(void (*fill)(Node&, const void*), const void* source, int indent);

template <class V> struct IsVector : std::false_type {};
template <class V> struct IsVector<std::vector<V>> : std::true_type {};

template <class V> constexpr bool isSupported() {
    if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, double> ||
                  std::is_same_v<V, bool> || std::is_same_v<V, std::string> || std::is_same_v<V, Vec2> ||
                  std::is_same_v<V, Vec3>)
        return true;
    else if constexpr (IsVector<V>::value)
        return isSupported<typename V::value_type>();
    else
        return JsonRecord<V>;
}

template <class V> void readValue(ReadContext& context, const Node& node, std::vector<V>& out);
template <JsonRecord T> void readValue(ReadContext& context, const Node& node, T& out);
template <class V> void writeValue(Node& node, const std::vector<V>& values);
template <JsonRecord T> void writeValue(Node& node, const T& record);

} // namespace json_detail

/// The member list of record type T, built once from T::describe.
template <class T> class JsonFields {
  public:
    /// Declares member `name` stored in `member`. Called from T::describe only.
    template <class V> JsonFields& field(std::string_view name, V T::*member) {
        static_assert(json_detail::isSupported<V>(), "JSON member of a type the reader does not know");
        entries_.push_back(Entry{
            std::string(name),
            [member](json_detail::ReadContext& context, const json_detail::Node& node, T& record) {
                json_detail::readValue(context, node, record.*member);
            },
            [member](json_detail::Node& node, const T& record) {
                json_detail::writeValue(node, record.*member);
            },
        });
        return *this;
    }

    struct Entry {
        std::string name;
        std::function<void(json_detail::ReadContext&, const json_detail::Node&, T&)> read;
        std::function<void(json_detail::Node&, const T&)> write;
    };
    const std::vector<Entry>& entries() const { return entries_; }

    /// The fields of T (thread-safe, built on first use).
    static const JsonFields& get() {
        static const JsonFields fields = [] {
            JsonFields built;
            T::describe(built);
            return built;
        }();
        return fields;
    }

  private:
    std::vector<Entry> entries_;
};

class Json {
  public:
    /// Reads a record from `text`; `where` names the source in log lines (a path, a URL).
    /// None for a malformed text or a non-object; see the top of this file. Any thread.
    template <JsonRecord T> static std::optional<T> read(std::string_view text, std::string_view where) {
        T record{};
        if (!readInto(text, where, record)) return std::nullopt;
        return record;
    }

    /// Reads into an existing record, so its current values are the defaults. False (and
    /// `record` untouched) for a malformed text or a non-object. Any thread.
    template <JsonRecord T> static bool readInto(std::string_view text, std::string_view where, T& record) {
        return json_detail::parseAndRead(
            text, where,
            [](json_detail::ReadContext& context, const json_detail::Node& root, void* target) {
                json_detail::readValue(context, root, *static_cast<T*>(target));
            },
            &record);
    }

    /// The record as JSON text (UTF-8; invalid bytes in strings become U+FFFD). `indent` < 0
    /// prints one line. Any thread.
    template <JsonRecord T> static std::string write(const T& record, int indent = 2) {
        return json_detail::build(
            [](json_detail::Node& root, const void* source) {
                json_detail::writeValue(root, *static_cast<const T*>(source));
            },
            &record, indent);
    }
};

namespace json_detail {

template <class V> void readValue(ReadContext& context, const Node& node, std::vector<V>& out) {
    if (!isArray(node)) {
        context.wrongType(node, "a list");
        return;
    }
    std::vector<V> values(arraySize(node));
    for (size_t i = 0; i < values.size(); ++i) {
        auto scope = context.element(i);
        if constexpr (std::is_same_v<V, bool>) { // vector<bool> hands out proxies, not bool&
            bool value = false;
            readValue(context, arrayAt(node, i), value);
            values[i] = value;
        } else {
            readValue(context, arrayAt(node, i), values[i]);
        }
    }
    out = std::move(values);
}

template <JsonRecord T> void readValue(ReadContext& context, const Node& node, T& out) {
    if (!isObject(node)) {
        context.wrongType(node, "an object");
        return;
    }
    for (const auto& entry : JsonFields<T>::get().entries()) {
        const Node* member = findMember(node, entry.name);
        if (!member) continue;
        auto scope = context.member(entry.name);
        entry.read(context, *member, out);
    }
}

template <class V> void writeValue(Node& node, const std::vector<V>& values) {
    makeArray(node);
    for (const V& value : values) {
        if constexpr (std::is_same_v<V, bool>)
            writeValue(appendElement(node), static_cast<bool>(value)); // vector<bool> proxies
        else
            writeValue(appendElement(node), value);
    }
}

template <JsonRecord T> void writeValue(Node& node, const T& record) {
    makeObject(node);
    for (const auto& entry : JsonFields<T>::get().entries())
        entry.write(addMember(node, entry.name), record);
}

} // namespace json_detail
} // namespace flail
