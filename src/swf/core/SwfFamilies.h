#pragma once

#include "swf/core/SwfItem.h"

namespace swfml {

// Base classes of the record families that carry a code in the SWF body: each
// holds the code and writes the family's header.

// Tags: short header (code << 6 | length) for bodies of 0..7 bytes, else the long form.
class Tag : public SwfItem
{
public:
    int familyCode() const override { return m_type; }
    void setFamilyCode(int code) override { m_type = code; }
    int type() const { return m_type; }
    int length() const { return m_length; }
    void setLength(int length) { m_length = length; }

    int headerBits(int bodyBits) const override;
    void writeHeader(SwfWriter &writer, int totalBytes, SwfContext &ctx) override;
    bool headerAligns() const override { return true; }

protected:
    explicit Tag(int type) : m_type(type) {}
    int m_type = 0;
    int m_length = 0;
};

// Actions: the code byte, and a 16-bit length when the code is above 127.
class Action : public SwfItem
{
public:
    int familyCode() const override { return m_code; }
    void setFamilyCode(int code) override { m_code = code; }
    int code() const { return m_code; }

    int headerBits(int bodyBits) const override;
    void writeHeader(SwfWriter &writer, int totalBytes, SwfContext &ctx) override;
    bool headerAligns() const override { return true; }

protected:
    explicit Action(int code) : m_code(code) {}
    int m_code = 0;
    int m_length = 0;
};

// One type byte: stack items, fill styles and filters.
class TypeByteItem : public SwfItem
{
public:
    int familyCode() const override { return m_type; }
    void setFamilyCode(int code) override { m_type = code; }
    int headerBits(int bodyBits) const override;
    void writeHeader(SwfWriter &writer, int totalBytes, SwfContext &ctx) override;
    bool headerAligns() const override { return true; }

protected:
    explicit TypeByteItem(int type) : m_type(type) {}
    int m_type = 0;
};

class StackItem : public TypeByteItem
{
protected:
    using TypeByteItem::TypeByteItem;
};

class Style : public TypeByteItem
{
protected:
    using TypeByteItem::TypeByteItem;
};

class Filter : public TypeByteItem
{
protected:
    using TypeByteItem::TypeByteItem;
    int m_length = 0;
};

// Shape records: 0 ShapeSetup (one 0 bit), 1 LineTo (bits 1 1), 2 CurveTo (bits 1 0).
class ShapeItem : public SwfItem
{
public:
    enum Type { SetupType = 0, LineType = 1, CurveType = 2 };

    int shapeType() const { return m_shapeType; }
    int headerBits(int bodyBits) const override;
    void writeHeader(SwfWriter &writer, int totalBytes, SwfContext &ctx) override;
    virtual bool isEnd() const { return false; }

    // "ShapeSetup", "LineTo" and "CurveTo"; anything else gives null.
    static SwfItemPtr getByName(const QByteArray &name);

protected:
    explicit ShapeItem(int type) : m_shapeType(type) {}
    int m_shapeType = 0;
};

} // namespace swfml
