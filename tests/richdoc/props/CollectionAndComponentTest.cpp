// Collections, dotted paths and component streams, read into small bound objects, and the
// reader's behaviour on every truncation of a valid stream.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "richdoc/props/ComponentReader.h"
#include "richdoc/props/PropertyBinder.h"
#include "rvfwriter/PropertyStreamWriter.h"

namespace richdoc::props {
namespace {

using rvfwriter::PropertyStreamWriter;

// Builds property streams with the writer and reads them into Item and Node objects through
// PropertyBinder, readCollection and readComponentStream. It then checks the bound values, the
// reader's error texts and its limits. Item wires its binders in its constructor, and nested
// binders resolve dotted names such as Border.BorderOffsets.Left. Items turns each collection
// entry into a fresh Item and hands back that item's binder. Node accepts only TNode children and
// records their names in order. sampleComponent supplies the one valid stream that the signature,
// corruption and truncation tests change at fixed byte positions.
struct Offsets {
  int32_t left = 0, right = 0;
};

// A style-like item: plain, colour, enumeration and nested properties.
struct Item {
  int32_t size = 20;
  uint32_t color = 0xFF000008;
  bool jump = false;
  int alignment = 0;
  uint32_t borderColor = 0;
  Offsets offsets;
  std::string name = "Font Style";

  PropertyBinder offsetBinder;
  PropertyBinder borderBinder;
  PropertyBinder binder;

  // Names bound here are matched regardless of case by the reader, as the first test's
  // "sizedouble", "LEFT" and "border.color" show.
  Item() {
    // An enumeration identifier reads as its index in this array, so rvaCenter gives 2.
    static constexpr std::array<std::string_view, 3> kAlign = {"rvaLeft", "rvaRight", "rvaCenter"};
    offsetBinder.integer("Left", offsets.left).integer("Right", offsets.right);
    // Identifiers for this colour go through the colour table, so clWindow gives 0xFF000005; the
    // nested binder puts BorderOffsets one dotted level below Border.
    borderBinder.integer("Color", borderColor, IntegerIdents::kColor).nested("BorderOffsets", offsetBinder);
    binder.integer("SizeDouble", size)
        .integer("Color", color, IntegerIdents::kColor)
        .boolean("Jump", jump)
        .enumeration("Alignment", alignment, kAlign)
        .string("StyleName", name)
        .nested("Border", borderBinder);
  }
};

// readCollection reports entries through this interface. The first two tests show that a non-empty
// collection replaces earlier contents while an empty one leaves them.
struct Items : CollectionTarget {
  std::vector<std::unique_ptr<Item>> items;
  void clear() override { items.clear(); }
  // Each entry gets a fresh Item with its defaults, and the reader writes that entry's properties
  // into the returned binder.
  PropertyTarget& addItem() override { return items.emplace_back(std::make_unique<Item>())->binder; }
};

TEST(Collection, ItemsWithIgnoredIntegersAndDottedPaths) {
  PropertyStreamWriter w;
  w.beginCollection();
  // The integers given to beginItem are read and ignored, as the test name says; they play no part
  // in which Item receives the properties.
  w.beginItem(7);
  w.writeName("sizedouble");
  // A 16-bit encoding still fills the 32-bit size field.
  w.writeIntegerAs(ValueType::kInt16, 200);
  // The dotted path walks the nested binders: Border, then BorderOffsets, then Left.
  w.writeName("Border.BorderOffsets.LEFT");
  w.writeInteger(-5);
  w.writeName("border.color");
  w.writeIdent("clWindow");
  w.endItem();
  w.beginItem(70000);
  w.writeName("Color");
  // Identifier case does not matter, so CLNONE gives the clNone value 0x1FFFFFFF.
  w.writeIdent("CLNONE");
  w.writeName("Alignment");
  w.writeIdent("rvaCenter");
  w.writeName("StyleName");
  w.writeWideString(u"Heading");
  w.endItem();
  w.endCollection();

  Items target;
  target.items.push_back(std::make_unique<Item>());  // replaced by a non-empty collection
  PropertyReader reader(w.bytes());
  // kFail aborts on any name without a binding; every name written above is bound, so the read
  // succeeds.
  ASSERT_TRUE(readCollection(reader, target, UnknownPolicy::kFail)) << reader.error();
  EXPECT_TRUE(reader.atEnd());
  ASSERT_EQ(target.items.size(), 2u);
  EXPECT_EQ(target.items[0]->size, 200);
  EXPECT_EQ(target.items[0]->offsets.left, -5);
  EXPECT_EQ(target.items[0]->borderColor, 0xFF000005u);
  EXPECT_EQ(target.items[1]->color, 0x1FFFFFFFu);
  EXPECT_EQ(target.items[1]->alignment, 2);
  EXPECT_EQ(target.items[1]->name, "Heading");
  EXPECT_EQ(target.items[1]->size, 20);  // default kept
}

TEST(Collection, EmptyCollectionKeepsThePreviousContents) {
  // A collection with no entries: its type byte followed straight away by the terminating zero.
  const std::vector<uint8_t> bytes = {14, 0};
  Items target;
  target.items.push_back(std::make_unique<Item>());
  PropertyReader reader(bytes);
  EXPECT_TRUE(readCollection(reader, target, UnknownPolicy::kFail));
  EXPECT_EQ(target.items.size(), 1u);
}

TEST(Collection, UnknownPropertiesAreSkippedOrFailByPolicy) {
  PropertyStreamWriter w;
  w.beginCollection();
  w.beginItem();
  w.writeName("Mystery");
  // The unknown property's value is a list holding a string, so skipping it must step over a whole
  // structured value and not just one token.
  w.writeListBegin();
  w.writeString("nested");
  w.writeListEnd();
  w.writeName("Jump");
  w.writeBoolean(true);
  w.endItem();
  w.endCollection();
  {
    Items target;
    PropertyReader reader(w.bytes());
    EXPECT_TRUE(readCollection(reader, target, UnknownPolicy::kSkip));
    // The count is 1 for the one skipped property, even though its list also holds a value.
    EXPECT_EQ(reader.unknownSkipped(), 1);
    EXPECT_TRUE(target.items.at(0)->jump);
  }
  {
    Items target;
    PropertyReader reader(w.bytes());
    EXPECT_FALSE(readCollection(reader, target, UnknownPolicy::kFail));
    // The message carries the name as it was spelled in the stream.
    EXPECT_EQ(reader.error(), "Property does not exist: Mystery");
  }
}

TEST(Collection, WrongValueTypeForAPropertyFails) {
  PropertyStreamWriter w;
  w.beginCollection();
  w.beginItem();
  w.writeName("Jump");
  w.writeInteger(1);  // a boolean property takes only 8 or 9
  w.endItem();
  w.endCollection();
  Items target;
  PropertyReader reader(w.bytes());
  // A value of the wrong type fails even under kSkip, because that policy covers only unknown
  // names.
  EXPECT_FALSE(readCollection(reader, target, UnknownPolicy::kSkip));
  EXPECT_EQ(reader.error(), kInvalidValue);
}

// A component with one child class and a list of kept child names.
struct Node : ComponentTarget {
  int32_t tag = 0;
  std::vector<std::string> childNames;
  std::vector<std::unique_ptr<Node>> children;
  PropertyBinder binder;
  Node() { binder.integer("Tag", tag); }
  // Names go straight to the binder, so a name not bound to Tag returns false; the TaX case below
  // shows the read then fails with "Property does not exist".
  bool readProperty(std::string_view name, PropertyReader& reader) override {
    return binder.readProperty(name, reader);
  }
  ComponentTarget* createChild(const ComponentHeader& header) override {
    // Returning nullptr for any other class makes the stream fail with "Class not found", as the
    // TMode case shows.
    if (header.className != "TNode") return nullptr;
    childNames.push_back(header.name);
    return children.emplace_back(std::make_unique<Node>()).get();
  }
};

// The root holds two children: First, written with a child-position prefix of 3, and one with an
// empty name. Each component closes with endChildren. The corruption test edits bytes at fixed
// offsets of this layout, so any change here shifts those offsets.
std::vector<uint8_t> sampleComponent() {
  PropertyStreamWriter w;
  w.writeSignature();
  w.writeComponentHeader("TNode", "Root");
  w.writeName("Tag");
  w.writeInteger(42);
  w.endProperties();
  w.writeComponentHeader("TNode", "First", 3);  // prefix with a child position
  w.writeName("TAG");
  w.writeInteger(-1);
  w.endProperties();
  w.endChildren();
  // An empty component name is accepted and recorded as an empty string.
  w.writeComponentHeader("TNode", "");
  w.endProperties();
  w.endChildren();
  w.endChildren();
  return w.take();
}

TEST(ComponentStream, ReadsHeaderPropertiesAndChildren) {
  Node root;
  ComponentHeader header;
  std::string error;
  ASSERT_TRUE(readComponentStream(sampleComponent(), root, &error, &header)) << error;
  EXPECT_EQ(header.className, "TNode");
  EXPECT_EQ(header.name, "Root");
  EXPECT_EQ(root.tag, 42);
  EXPECT_EQ(root.childNames, (std::vector<std::string>{"First", ""}));
  EXPECT_EQ(root.children[0]->tag, -1);
}

TEST(ComponentStream, BadSignatureUnknownPropertyAndUnknownChildClassFail) {
  std::vector<uint8_t> bytes = sampleComponent();
  struct Case {
    std::vector<uint8_t> bytes;
    std::string error;
  };
  std::vector<uint8_t> badSignature = bytes;
  // Altering one signature byte makes the whole stream unrecognised.
  badSignature[3] = '1';
  std::vector<uint8_t> unknownProperty = bytes;
  unknownProperty[18] = 'X';  // "Tag" of the root becomes "TaX"
  std::vector<uint8_t> unknownChild = bytes;
  unknownChild[27] = 'M';  // first child class "TNode" becomes "TMode"
  // The last case is shorter than a signature and fails with the same message as a wrong one.
  for (const Case& c :
       {Case{badSignature, "Invalid stream format"}, Case{unknownProperty, "Property does not exist: TaX"},
        Case{unknownChild, "Class not found: TMode"}, Case{{'T', 'P', 'F'}, "Invalid stream format"}}) {
    Node root;
    std::string error;
    EXPECT_FALSE(readComponentStream(c.bytes, root, &error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(ComponentStream, EveryTruncationFailsCleanly) {
  const std::vector<uint8_t> bytes = sampleComponent();
  // Each proper prefix, including the empty one, must fail and leave a message; only the full
  // length is valid.
  for (size_t length = 0; length < bytes.size(); ++length) {
    Node root;
    std::string error;
    EXPECT_FALSE(readComponentStream(std::span(bytes).first(length), root, &error)) << length;
    EXPECT_FALSE(error.empty());
  }
}

TEST(ComponentStream, ChildrenNestedTooDeeplyFail) {
  PropertyStreamWriter w;
  w.writeSignature();
  // Each header opens a level that is never closed, so the nesting passes kMaxNesting before the
  // input runs out.
  for (int i = 0; i < kMaxNesting + 5; ++i) {
    w.writeComponentHeader("TNode", "n");
    w.endProperties();
  }
  Node root;
  std::string error;
  EXPECT_FALSE(readComponentStream(w.bytes(), root, &error));
  // The depth limit is reported, not the truncation that follows it.
  EXPECT_EQ(error, kTooDeep);
}

}  // namespace
}  // namespace richdoc::props
