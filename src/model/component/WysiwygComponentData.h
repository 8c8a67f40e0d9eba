#pragma once

#include "model/component/WysiwygGeometry.h"
#include "model/component/WysiwygLanguageDataList.h"

class OpenSite;
class WysiwygClipboardContext;
class WysiwygModuleGeneric;

// Base of every component's data: its geometry and its per-language entries.
// Component kinds register their own classes, map their fields in mapExtra()
// and create the module behind their canvas item.
class WysiwygComponentData : public XmlMapping
{
public:
    WysiwygComponentData() = default;
    ~WysiwygComponentData() override;

    WysiwygComponentData(const WysiwygComponentData &) = delete;
    WysiwygComponentData &operator=(const WysiwygComponentData &) = delete;

    // "geometry", "lang_datas", then what the kind maps in mapExtra().
    void map(XmlMappingContext &ctx) override;

    // The copy below, for another component data of the same class (what
    // clone(), saving and the clipboard use); returns this. Kinds override the
    // copy below, not this one, so both ways of copying stay one.
    XmlMapping *copyFrom(const XmlMapping *other) final;
    // Makes this object equal to other: every field other stores takes its
    // value, the per-language entries are re-created. Through the kind's
    // in-memory copy when it has one (assignStoredFields()), else through the
    // stored form. Kinds that keep state which is not stored copy it after
    // calling this.
    virtual void copyFrom(const WysiwygComponentData *other);
    // Takes other's stored fields straight from memory, leaving this object as
    // reading other's dump would; false, nothing changed, for a kind without
    // such a copy (callers then go through the stored form). Large kinds
    // have one: their dumps are slow to read back on every edit.
    virtual bool assignStoredFields(const WysiwygComponentData &other);
    // A new module for the component's canvas item, owned by the caller (the
    // item takes it); null in this class. A raw pointer: the module's class
    // lives on a higher floor and is incomplete here.
    virtual WysiwygModuleGeneric *createModule();
    // True for a stand-in that only keeps what was read (a component of a
    // kind this version does not know): shown and kept, never edited or
    // generated.
    virtual bool isPlaceholder() const { return false; }
    // Empty when the component as read can be used. Otherwise why not: a
    // stored content that reading must convert and cannot (a text nested
    // beyond what the converter takes). Whoever read it keeps what was read
    // as it stands instead (a page keeps the element, the clipboard leaves
    // the component out).
    virtual QString unusableReason() const { return QString(); }
    // Called on each pasted copy after adaptation.
    virtual void onPasted();
    // Adapts a pasted copy to the page it lands on, in site; true.
    virtual bool adaptToContext(const WysiwygClipboardContext &source,
                                const WysiwygClipboardContext &target, OpenSite *site);
    // The kind's own fields, after the shared members.
    virtual void mapExtra(XmlMappingContext &ctx);

    WysiwygLanguageData *languageData(const QString &code, bool create = false,
                                      const QString &className = QString());
    void setSize(const QSize &size) { m_geometry.size = size; }

    WysiwygGeometry &geometry() { return m_geometry; }
    const WysiwygGeometry &geometry() const { return m_geometry; }
    WysiwygLanguageDataList &languageDataList() { return m_languageDatas; }
    const WysiwygLanguageDataList &languageDataList() const { return m_languageDatas; }

private:
    WysiwygLanguageDataList m_languageDatas;
    WysiwygGeometry m_geometry;
};
