#pragma once

#include <QString>

#include <memory>

class WysiwygComponentData;

// One state of a component's data as the canvas's undo commands keep it.
// Kinds that can take their stored fields from another object in memory are
// kept as such a copy (texts and lists shared with the component until one
// side changes them); the others as their XML dump. The dump of a copy is
// written only when someone asks for it: typing in a large HTML code or
// editing a product of a large shop would otherwise write the whole
// component out twice at every keystroke.
class WysiwygDataState
{
public:
    WysiwygDataState() = default;
    // The state of data as it stands now.
    static WysiwygDataState of(const WysiwygComponentData &data);
    // A state known only by its dump.
    static WysiwygDataState fromDump(const QString &dump);

    bool isEmpty() const { return !m_copy && m_dump.isEmpty(); }
    // The copy in memory; null for a state kept as its dump.
    const WysiwygComponentData *copy() const { return m_copy.get(); }
    // The dump ("dump" element, XML declaration included), written from the
    // copy the first time it is asked for.
    QString dump() const;
    // Gives data this state: from the copy where the kind can take it,
    // otherwise by reading the dump.
    void applyTo(WysiwygComponentData &data) const;

private:
    // Shared, never changed: merging undo steps hands a state from one
    // command to the next.
    std::shared_ptr<const WysiwygComponentData> m_copy;
    mutable QString m_dump;
};
