// A small XML reader for authored content (the localization table): parse a text, then walk
// elements by name, read attributes and inner text. Comments, declarations and processing
// instructions are not elements and never show up in the walk.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace tenfold {

// A view of one element; valid while its document lives. An empty view (false) answers every
// question with nothing, so lookups can be chained without checks.
class XmlElement {
public:
    XmlElement() = default;
    explicit operator bool() const { return node_ != nullptr; }

    std::string name() const;
    // The first child element with this name.
    XmlElement child(std::string_view name) const;
    // Every child element, in document order.
    std::vector<XmlElement> children() const;
    std::optional<std::string> attribute(std::string_view name) const;
    // All text below the element (character data and CDATA), in document order, entities decoded.
    std::string text() const;

private:
    friend class XmlDocument;
    explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}
    pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
public:
    // Elements nest no deeper than this, as the content's objects and lists.
    static constexpr std::size_t kMaxDepth = 64;

    // Nullopt and an error with the line, column and byte offset of the fault when text is not
    // well-formed XML or nests deeper than kMaxDepth.
    static std::optional<XmlDocument> parse(std::string_view text, std::string& error);

    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    ~XmlDocument();

    XmlElement root() const;
    // The top-level element when it has this name, else an empty view.
    XmlElement element(std::string_view name) const;
    // The line (from 1) where an element of this document starts; 0 for an empty view.
    std::size_t lineOf(const XmlElement& element) const;

private:
    XmlDocument();
    std::unique_ptr<pugi::xml_document> document_;
    std::vector<std::size_t> lineStarts_;  // the offset of every line's first byte
};

}  // namespace tenfold
