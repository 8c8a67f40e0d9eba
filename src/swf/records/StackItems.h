/*
 * Gives each kind of pushed value its own record class, whose constructor hands StackItem the type
 * byte that marks it, from 0x00 to 0x09. The payload, where there is one, is a plain field with a
 * default. StackNull and StackUndefined have no field, so the type byte alone tells them apart.
 */
#pragma once

#include "swf/core/SwfFamilies.h"
#include "swf/core/SwfLayoutBuilder.h"

namespace swfml {

// The typed values that PushData pushes: a type byte and the value's bytes.

class StackString : public StackItem
{
    SWF_RECORD(StackString)
    StackString() : StackItem(0x00) {}
    QByteArray value;
};

class StackFloat : public StackItem
{
    SWF_RECORD(StackFloat)
    StackFloat() : StackItem(0x01) {}
    float value = 0;
};

class StackNull : public StackItem
{
    SWF_RECORD(StackNull)
    StackNull() : StackItem(0x02) {}
};

class StackUndefined : public StackItem
{
    SWF_RECORD(StackUndefined)
    StackUndefined() : StackItem(0x03) {}
};

class StackRegister : public StackItem
{
    SWF_RECORD(StackRegister)
    StackRegister() : StackItem(0x04) {}
    uint8_t reg = 0;
};

class StackBoolean : public StackItem
{
    SWF_RECORD(StackBoolean)
    StackBoolean() : StackItem(0x05) {}
    uint8_t value = 0;
};

class StackDouble : public StackItem
{
    SWF_RECORD(StackDouble)
    StackDouble() : StackItem(0x06) {}
    double value = 0;
};

class StackInteger : public StackItem
{
    SWF_RECORD(StackInteger)
    StackInteger() : StackItem(0x07) {}
    int32_t value = 0;
};

class StackDictionaryLookup : public StackItem
{
    SWF_RECORD(StackDictionaryLookup)
    StackDictionaryLookup() : StackItem(0x08) {}
    uint8_t index = 0;
};

// The 16-bit index reaches dictionary entries from 256 on, which the one-byte index of
// StackDictionaryLookup cannot hold.
class StackLargeDictionaryLookup : public StackItem
{
    SWF_RECORD(StackLargeDictionaryLookup)
    StackLargeDictionaryLookup() : StackItem(0x09) {}
    uint16_t index = 0;
};

} // namespace swfml
