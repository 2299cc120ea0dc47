/*
 * Wraps pugixml behind a document that owns the tree and light element views that point into it.
 * Parsing loads the text, records where its lines start, then refuses a second top-level element
 * or too deep nesting, which pugixml itself lets through. All three kinds of failure end in the
 * same code that turns a byte offset into a line and column. The recorded line starts later locate
 * single elements.
 */
#include "platform/Xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string>

namespace tenfold {

namespace {

pugi::xml_node nodeOf(pugi::xml_node_struct* n) {
    return pugi::xml_node(n);
}

// The text of every node under `top`, in document order; walked without recursion, so no nesting
// can exhaust the stack.
void appendText(const pugi::xml_node& top, std::string& out) {
    pugi::xml_node n = top.first_child();
    while (n && n != top) {
        // Text is taken on the way down and siblings follow their predecessor's whole subtree, so
        // <a>x<b>y</b>z</a> yields "xyz".
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
        if (n.type() == pugi::node_element && n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n != top && !n.next_sibling()) n = n.parent();
        if (n != top) n = n.next_sibling();
    }
}

// The first element nested deeper than `limit`, or none; walked without recursion.
pugi::xml_node tooDeep(const pugi::xml_node& document, std::size_t limit) {
    pugi::xml_node n = document.first_child();
    // Top-level elements have depth 1, so with a limit of 64 the first element found at depth 65
    // is returned.
    std::size_t depth = 1;
    while (n && n != document) {
        if (n.type() == pugi::node_element && depth > limit) return n;
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        // Each step up must undo one step down in depth, or later siblings would be measured at
        // the wrong level.
        while (n != document && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (n != document) n = n.next_sibling();
    }
    return {};
}

}  // namespace

std::string XmlElement::name() const {
    return node_ ? nodeOf(node_).name() : std::string();
}

XmlElement XmlElement::child(std::string_view name) const {
    if (!node_) return {};
    // The copy supplies the terminating zero that pugixml needs and a string_view need not have. A
    // missing child gives a null node, hence an empty view.
    return XmlElement(nodeOf(node_).child(std::string(name).c_str()).internal_object());
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> out;
    if (!node_) return out;
    for (pugi::xml_node child : nodeOf(node_).children())
        if (child.type() == pugi::node_element) out.push_back(XmlElement(child.internal_object()));
    return out;
}

std::optional<std::string> XmlElement::attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    pugi::xml_attribute a = nodeOf(node_).attribute(std::string(name).c_str());
    // An absent attribute gives nullopt, while one written as "" gives an empty string.
    if (!a) return std::nullopt;
    return std::string(a.value());
}

std::string XmlElement::text() const {
    std::string out;
    if (node_) appendText(nodeOf(node_), out);
    return out;
}

// The constructor, moves and destructor are defined here because unique_ptr needs the complete
// pugi::xml_document to delete it. A move hands over the pointer and leaves the tree in place, so
// existing views stay valid with the new owner.
XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

std::optional<XmlDocument> XmlDocument::parse(std::string_view text, std::string& error) {
    error.clear();
    XmlDocument doc;
    const pugi::xml_parse_result result = doc.document_->load_buffer(text.data(), text.size());
    // For "a\nb\n" the starts are 0, 2 and 4; they stay sorted, as the binary search in lineOf
    // requires.
    doc.lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') doc.lineStarts_.push_back(i + 1);
    std::ptrdiff_t faultAt = result.offset;
    std::string description = result.description();
    if (result) {
        // The parser accepts several top-level elements; a well-formed document has one.
        int elements = 0;
        pugi::xml_node extra;
        for (pugi::xml_node n : doc.document_->children())
            if (n.type() == pugi::node_element && ++elements == 2) extra = n;
        if (extra) {
            faultAt = extra.offset_debug() - 1;  // the node's offset is that of its name, after '<'
            description = "more than one top-level element";
        } else if (const pugi::xml_node deep = tooDeep(*doc.document_, kMaxDepth)) {
            faultAt = deep.offset_debug() - 1;
            description = "elements nest deeper than " + std::to_string(kMaxDepth);
        } else {
            return doc;
        }
    }
    // A negative offset would become huge in the unsigned cast, so it is raised to 0 first.
    const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, faultAt));
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column =
        1 + (lineStart == std::string_view::npos ? before.size() : before.size() - lineStart - 1);
    error = "XML error at line " + std::to_string(line) + ", column " + std::to_string(column) + " (offset " +
            std::to_string(offset) + "): " + description;
    return std::nullopt;
}

XmlElement XmlDocument::root() const {
    return XmlElement(document_->document_element().internal_object());
}

std::size_t XmlDocument::lineOf(const XmlElement& element) const {
    if (!element) return 0;
    const std::ptrdiff_t offset = nodeOf(element.node_).offset_debug();
    if (offset < 0) return 0;
    const auto after =
        std::upper_bound(lineStarts_.begin(), lineStarts_.end(), static_cast<std::size_t>(offset));
    return static_cast<std::size_t>(after - lineStarts_.begin());
}

XmlElement XmlDocument::element(std::string_view name) const {
    XmlElement top = root();
    return top.name() == name ? top : XmlElement();
}

}  // namespace tenfold
