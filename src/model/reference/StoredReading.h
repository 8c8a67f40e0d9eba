#pragma once

#include <QString>

class ResourceReference;

// Copies that give what reading another object's stored form would give,
// taken straight from memory. Working copies, clones and undo steps copy
// components through their stored form so that a copy never holds more or
// less than a save and a reload would; for the small records every
// component carries, writing and parsing that form was most of the copy.
// Each check says whether the memory path gives exactly what reading
// would; where it does not, the caller reads the stored form.
namespace StoredReading {

// Written and read back unchanged: no character the stored form leaves out
// or turns into another, and (for a path) nothing a reading drops as
// unsafe.
bool readsBackAsItStands(const QString &text, bool isPath);

// Whether takeReference() gives what reading source's stored form into
// target gives.
bool canTakeReference(const ResourceReference &target, const ResourceReference &source);
// As a reading does: the name and the language mark of source, its stamps
// only where it has some (target keeps its own otherwise), and target's
// modified mark left as it was.
void takeReference(ResourceReference &target, const ResourceReference &source);

} // namespace StoredReading
