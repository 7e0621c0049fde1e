// The non-template half of the JSON records: parsing with nlohmann-json, type and range checks
// for each leaf kind, and the log lines. Nothing here lets an exception out.
#include "engine/base/json.h"
#include "engine/base/text_util.h"

#include "engine/base/log.h"

#include <nlohmann/json.hpp>

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

namespace flail::json_detail {
namespace {

// Converts the leaf values of JSON records and holds the parser behind two entry points.
// parseAndRead parses a text, insists on an object at the root and hands it to the caller's fill,
// which comes back through findMember, arrayAt and the readValue overloads; a scalar reader either
// assigns its target or logs through the ReadContext and leaves it alone. Writing goes the other
// way: build gives fill an empty root, which the writeValue overloads grow node by node before it
// is printed.
constexpr size_t MAX_MESSAGE = 240;

// Parser messages quote the input they stopped at, which can be any bytes; log lines stay
// short, printable ASCII.
std::string printable(std::string_view text) {
    return printableForLog(text, MAX_MESSAGE);
}

// "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ..."
std::string parserMessage(const char* what) {
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        // A message without a closing "] " is kept whole, so nothing but a complete bracketed
        // prefix is cut.
        size_t close = text.find("] ");
        if (close != std::string_view::npos) text.remove_prefix(close + 2);
    }
    return printable(text);
}

const char* kindOf(const Node& node) {
    switch (node.type()) {
    case Node::value_t::null:
        return "null";
    case Node::value_t::object:
        return "an object";
    case Node::value_t::array:
        return "a list";
    case Node::value_t::string:
        return "a string";
    case Node::value_t::boolean:
        return "true/false";
    case Node::value_t::number_integer:
    case Node::value_t::number_unsigned:
        return "a whole number";
    case Node::value_t::number_float:
        return "a number";
    case Node::value_t::binary:
        return "binary data";
    case Node::value_t::discarded:
        return "nothing";
    }
    return "unknown";
}

// `names` and `members` are walked in step, so they must have the same length and order. Each
// component stands alone: in {"x": "a", "y": 2} the x logs a warning and keeps its value while y
// becomes 2.
template <class Vec>
void readComponents(ReadContext& context, const Node& node, Vec& out, const char* expected,
                    std::initializer_list<const char*> names, std::initializer_list<float Vec::*> members) {
    if (!node.is_object()) {
        context.wrongType(node, expected);
        return;
    }
    auto member = members.begin();
    for (const char* name : names) {
        auto it = node.find(name);
        if (it != node.end()) {
            auto scope = context.member(name);
            readValue(context, *it, out.**member);
        }
        // Advances for an absent component too; otherwise {"y": 2} would pair the name y with the
        // member x.
        ++member;
    }
}

} // namespace

// `keep` is the length before the dot, so the Scope's end removes dot and name together:
// "waves[2]" (8 characters) grows to "waves[2].count" and is cut back to 8. Scopes must therefore
// end in the reverse order of their creation, and before this context does.
ReadContext::Scope ReadContext::member(std::string_view name) {
    size_t keep = path_.size();
    if (!path_.empty()) path_ += '.';
    path_ += name;
    return Scope(path_, keep);
}

ReadContext::Scope ReadContext::element(size_t index) {
    size_t keep = path_.size();
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
    return Scope(path_, keep);
}

void ReadContext::wrongType(const Node& value, const char* expected) {
    Log::warning("JSON " + printable(where_) + ": member '" + printable(path_) + "' is " + kindOf(value) +
                 ", expected " + expected + "; keeping its default");
}

void ReadContext::outOfRange(const Node& value, const char* fieldKind) {
    Log::warning("JSON " + printable(where_) + ": member '" + printable(path_) + "' is " +
                 printable(value.dump()) + ", out of range for " + fieldKind + "; keeping its default");
}

void readValue(ReadContext& context, const Node& node, int& out) {
    // Tested before is_number_integer, which is true for unsigned values as well:
    // 18446744073709551615 fetched as int64 would turn into -1 and pass the range check.
    if (node.is_number_unsigned()) {
        auto value = node.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(INT_MAX))
            context.outOfRange(node, "an int");
        else
            out = static_cast<int>(value);
    } else if (node.is_number_integer()) {
        auto value = node.get<std::int64_t>();
        if (value < INT_MIN || value > INT_MAX)
            context.outOfRange(node, "an int");
        else
            out = static_cast<int>(value);
    } else if (node.is_number_float()) {
        // 3.0 is accepted as 3; 2.5 is not a whole number. Huge integers arrive as floats.
        double value = node.get<double>();
        // The order matters: 2.5 is reported as the wrong type, 1e300 is whole and so out of
        // range, and the cast comes last because converting a double that does not fit an int is
        // undefined.
        if (std::trunc(value) != value)
            context.wrongType(node, "a whole number");
        else if (value < static_cast<double>(INT_MIN) || value > static_cast<double>(INT_MAX))
            context.outOfRange(node, "an int");
        else
            out = static_cast<int>(value);
    } else {
        context.wrongType(node, "a whole number");
    }
}

void readValue(ReadContext& context, const Node& node, float& out) {
    if (!node.is_number()) {
        context.wrongType(node, "a number");
        return;
    }
    // Compared as a double before narrowing, since a cast beyond float's range is undefined: 1e39
    // is refused, while a tiny 1e-50 passes and becomes 0.
    double value = node.get<double>();
    if (std::fabs(value) > static_cast<double>(FLT_MAX))
        context.outOfRange(node, "a float");
    else
        out = static_cast<float>(value);
}

void readValue(ReadContext& context, const Node& node, double& out) {
    if (node.is_number())
        out = node.get<double>(); // the parser refuses numbers beyond double
    else
        context.wrongType(node, "a number");
}

void readValue(ReadContext& context, const Node& node, bool& out) {
    if (node.is_boolean())
        out = node.get<bool>();
    else
        context.wrongType(node, "true or false");
}

void readValue(ReadContext& context, const Node& node, std::string& out) {
    if (node.is_string())
        out = node.get_ref<const std::string&>();
    else
        context.wrongType(node, "a string");
}

void readValue(ReadContext& context, const Node& node, Vec2& out) {
    readComponents(context, node, out, "an object with x and y", {"x", "y"}, {&Vec2::x, &Vec2::y});
}

void readValue(ReadContext& context, const Node& node, Vec3& out) {
    readComponents(context, node, out, "an object with x, y and z", {"x", "y", "z"},
                   {&Vec3::x, &Vec3::y, &Vec3::z});
}

bool isObject(const Node& node) {
    return node.is_object();
}
bool isArray(const Node& node) {
    return node.is_array();
}
// Call only after isArray: the library's size() also answers for other kinds, 1 for a string or
// number and 0 for null.
size_t arraySize(const Node& node) {
    return node.size();
}
const Node& arrayAt(const Node& node, size_t index) {
    // The library does not check this index, so it must be below arraySize.
    return node[index];
}

// Null means the name is absent. A member written as null in the text still gives a pointer, so
// its reader warns about the type. The pointer leads into `node` and lasts only while that tree is
// unchanged.
const Node* findMember(const Node& node, std::string_view name) {
    auto it = node.find(name);
    return it == node.end() ? nullptr : &*it;
}

void writeValue(Node& node, int value) {
    node = value;
}

void writeValue(Node& node, float value) {
    if (!std::isfinite(value)) {
        node = nullptr; // JSON has no infinities; reading null back keeps the default
        return;
    }
    // The shortest text that reads back as the same float, so 0.1f is written as 0.1 and not
    // as the double nearest to it (0.10000000149011612).
    char text[32];
    // The shortest form of a float fits easily in 32 characters, so the result's error code is not
    // looked at.
    auto printed = std::to_chars(text, text + sizeof text, value);
    double wide = value;
    std::from_chars(text, printed.ptr, wide);
    node = wide;
}

void writeValue(Node& node, double value) {
    if (std::isfinite(value))
        node = value;
    else
        node = nullptr;
}

void writeValue(Node& node, bool value) {
    node = value;
}
void writeValue(Node& node, const std::string& value) {
    node = value;
}

void writeValue(Node& node, const Vec2& value) {
    node = Node::object();
    writeValue(node["x"], value.x);
    writeValue(node["y"], value.y);
}

void writeValue(Node& node, const Vec3& value) {
    node = Node::object();
    writeValue(node["x"], value.x);
    writeValue(node["y"], value.y);
    writeValue(node["z"], value.z);
}

void makeObject(Node& node) {
    node = Node::object();
}
Node& addMember(Node& node, std::string_view name) {
    // Ordered members sit in a vector, so adding another may move them: fill the returned node
    // before the next addMember. A name used twice gives the same node again, and the later write
    // wins.
    return node[std::string(name)];
}
void makeArray(Node& node) {
    node = Node::array();
}

Node& appendElement(Node& node) {
    // The null is a placeholder for the caller to overwrite. As with addMember, the reference
    // holds only until the next append.
    node.push_back(nullptr);
    return node.back();
}

bool parseAndRead(std::string_view text, std::string_view where,
                  void (*fill)(ReadContext&, const Node&, void*), void* target) {
    try {
        // Passing both ends means the text needs no terminator. Empty text throws a parse error
        // and ends in false.
        Node root = Node::parse(text.data(), text.data() + text.size());
        if (!root.is_object()) {
            Log::error("JSON " + printable(where) + ": the text is " + kindOf(root) + ", expected an object");
            return false;
        }
        ReadContext context(where);
        fill(context, root, target);
        // True says that the root was an object, not that every member fitted; the readers log a
        // misfit and carry on.
        return true;
    } catch (const Node::exception& e) {
        // This handler must stay ahead of the std::exception one, which is its base class and
        // would catch parser errors too.
        Log::error("JSON " + printable(where) + ": malformed text: " + parserMessage(e.what()));
    } catch (const std::exception& e) {
        Log::error("JSON " + printable(where) + ": could not be read: " + printable(e.what()));
    }
    return false;
}

std::string build(void (*fill)(Node&, const void*), const void* source, int indent) {
    try {
        Node root;
        fill(root, source);
        // The default handler throws on invalid UTF-8, which would cost the whole record for one
        // bad byte; `false` leaves non-ASCII characters unescaped.
        return root.dump(indent, ' ', false, Node::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::error(std::string("JSON: could not write a record: ") + printable(e.what()));
        return {};
    }
}

} // namespace flail::json_detail
