#pragma once

#include "core/xml/XmlMappingContext.h"
#include "core/xml/XmlValueMapper.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <typeinfo>

// Base of every stored object. A class lists its stored fields once, in map():
//
//   void Person::map(XmlMappingContext &ctx)
//   {
//       Base::map(ctx);                    // when the base has fields
//       mapString(ctx, "name", m_name);
//       mapInt(ctx, "age", m_age);
//       mapObject(ctx, "address", m_address);         // nested XmlMapping
//       mapObjectList(ctx, "components", m_components); // polymorphic, owned
//   }
//
// The same list writes the object as indented XML text and reads it back from a
// parsed document; the context decides the direction. Polymorphic classes
// declare XML_MAPPING_CLASS(Name) in their body and XML_MAPPING_REGISTER(Name)
// in their .cpp, so they can be re-created from the "type" attribute.
class XmlMapping
{
public:
    using Creator = XmlMapping *(*)();

    // Element name of each item of an object list and of a record list.
    static constexpr QLatin1String objectTag{"OBJECT"};

    XmlMapping() = default;
    virtual ~XmlMapping();

    // Element name used by load and save when they are given no tag.
    virtual QString rootTag() const;
    // The registered name of a polymorphic class; "XmlMapping" for plain records.
    virtual QString className() const;
    // Copies the stored state of another object of the same class; returns this.
    // The default reads what other writes, so every field map() lists is
    // copied and a class gets a whole copy without writing one. A null
    // argument, this object itself or an object of another class changes
    // nothing. A class overrides it only to copy more than its fields (state
    // that is not stored) or to copy faster, never less.
    virtual XmlMapping *copyFrom(const XmlMapping *other);
    // The field list, one field operation per stored field, in file order.
    virtual void map(XmlMappingContext &ctx) = 0;
    // Writing: the object as one element named tag (with its "type" when
    // withType). Reading: runs map() on the context's current element.
    virtual void writeXml(XmlMappingContext &ctx, const QString &tag, bool withType);

    // --- Documents -------------------------------------------------------------

    // False only for a missing, unreadable or malformed file (error filled when
    // given). A root element of another name leaves the object as it was.
    bool loadFile(const QString &path, const QString &tag = QString(), QString *error = nullptr);
    // Atomic: a failed save leaves the previous file as it was and returns false.
    bool saveFile(const QString &path, const QString &tag = QString(), QString *error = nullptr);
    // Atomic too (a new file renamed over the old one), but without waiting for
    // the disk: for files rewritten many times a second, whose last version
    // is saved with saveFile().
    bool saveFileUnsynced(const QString &path, const QString &tag = QString(), QString *error = nullptr);
    // source: the bytes the document was parsed from, when the caller has them;
    // elements kept verbatim (objects of classes this build does not know) are
    // taken from them.
    bool readDocument(const QDomDocument &document, const QString &tag = QString(),
                      const QByteArray &source = QByteArray());
    bool fromXml(const QString &xml, const QString &tag = QString());
    // The tag is used as given (no root tag in its place).
    QString toXml(const QString &tag, bool withHeader = false);
    bool writeTo(XmlMappingContext &ctx, const QString &tag);
    // Equal when every mapped field writes the same text.
    bool isEqual(const XmlMapping &other) const;

    // Attribute text: & < > " ' as entities, newline, carriage return and tab as
    // character references (so a reload keeps them); characters XML cannot
    // hold are left out.
    static QString escapeXml(const QString &text);
    static QString escapeIfWriting(XmlMappingContext &ctx, const QString &text);
    // The element of a field: element when given, else the first child of the
    // current element named name (the current element itself for an empty name).
    static QDomElement childElement(XmlMappingContext &ctx, const QString &name,
                                    const QDomElement &element = QDomElement());
    // Reading only: whether the current element has a child of that name.
    static bool hasChild(XmlMappingContext &ctx, const QString &name);
    bool hasClassName(const char *name) const;

    // --- Class registry --------------------------------------------------------

    static QString registerClass(const QString &name, Creator creator);
    // A new object of the class registered under name; null when no class has
    // that name.
    static std::unique_ptr<XmlMapping> createInstance(const QString &name);
    // The same, kept only when the class is a T (otherwise deleted: null).
    template <typename T>
    static std::unique_ptr<T> createInstanceOf(const QString &name)
    {
        return ownedAs<T>(createInstance(name));
    }
    static QMap<QString, Creator> &classRegistry();
    // A new object of this object's registered class with a copy of its stored
    // state; null when the class is not registered.
    std::unique_ptr<XmlMapping> clone() const;
    template <typename T>
    std::unique_ptr<T> cloneAs() const
    {
        return ownedAs<T>(clone());
    }
    // Hands the object over as a T; an object of another class is deleted and
    // the result is null.
    template <typename T>
    static std::unique_ptr<T> ownedAs(std::unique_ptr<XmlMapping> object)
    {
        if (T *typed = dynamic_cast<T *>(object.get())) {
            object.release();
            return std::unique_ptr<T>(typed);
        }
        return nullptr;
    }

    // --- Field operations ------------------------------------------------------
    // Each writes its field when the context writes (result true). When it reads,
    // it finds the field's element (element when given, else by name) and sets
    // the field from it; false, field unchanged, when there is no such element.

    template <typename T>
    static bool mapValue(XmlMappingContext &ctx, const QString &name, T &field,
                         const QDomElement &element = QDomElement())
    {
        if (ctx.isWriting()) {
            ctx.writeIndentedLine(XmlValueMapper<T>::toLine(name, field));
            return true;
        }
        const QDomElement found = childElement(ctx, name, element);
        if (found.isNull())
            return false;
        XmlValueMapper<T>::fromElement(found, field);
        return true;
    }

    static bool mapString(XmlMappingContext &ctx, const QString &name, QString &field,
                          const QDomElement &element = QDomElement());
    // Trims the field itself before writing it.
    static bool mapTrimmedString(XmlMappingContext &ctx, const QString &name, QString &field,
                                 const QDomElement &element = QDomElement());
    static bool mapColor(XmlMappingContext &ctx, const QString &name, QColor &field,
                         const QDomElement &element = QDomElement());
    static bool mapDateTime(XmlMappingContext &ctx, const QString &name, QDateTime &field,
                            const QDomElement &element = QDomElement());
    static bool mapBool(XmlMappingContext &ctx, const QString &name, bool &field,
                        const QDomElement &element = QDomElement());
    static bool mapInt(XmlMappingContext &ctx, const QString &name, int &field,
                       const QDomElement &element = QDomElement());
    static bool mapUInt(XmlMappingContext &ctx, const QString &name, quint16 &field,
                        const QDomElement &element = QDomElement());
    static bool mapInt64(XmlMappingContext &ctx, const QString &name, qint64 &field,
                         const QDomElement &element = QDomElement());
    static bool mapUInt64(XmlMappingContext &ctx, const QString &name, quint64 &field,
                          const QDomElement &element = QDomElement());
    static bool mapDouble(XmlMappingContext &ctx, const QString &name, double &field,
                          const QDomElement &element = QDomElement());
    // A number with its range: reading clamps a value outside [min, max] to the
    // nearest end, and a text that is no number to the field's value before
    // reading when that lies in the range, else to min; each with one warning
    // naming the file and the field. Nothing downstream meets another value.
    static bool mapInt(XmlMappingContext &ctx, const QString &name, int &field, int min, int max,
                       const QDomElement &element = QDomElement());
    static bool mapDouble(XmlMappingContext &ctx, const QString &name, double &field, double min,
                          double max, const QDomElement &element = QDomElement());
    // The same check for a value a class reads itself (an attribute, a part of
    // a text): returns the value to use, warning when it differs.
    static qint64 boundedInt(XmlMappingContext &ctx, const QString &field, const QString &stored,
                             qint64 fallback, qint64 min, qint64 max);
    static double boundedDouble(XmlMappingContext &ctx, const QString &field, const QString &stored,
                                double fallback, double min, double max);
    // For money, prices and measures: written with round-trip precision; reads
    // the six-digit form of older files as well.
    static bool mapExactDouble(XmlMappingContext &ctx, const QString &name, double &field,
                               const QDomElement &element = QDomElement());
    static bool mapByteArray(XmlMappingContext &ctx, const QString &name, QByteArray &field,
                             const QDomElement &element = QDomElement());
    static bool mapSize(XmlMappingContext &ctx, const QString &name, QSize &field,
                        const QDomElement &element = QDomElement());
    static bool mapPoint(XmlMappingContext &ctx, const QString &name, QPoint &field,
                         const QDomElement &element = QDomElement());
    static bool mapPointF(XmlMappingContext &ctx, const QString &name, QPointF &field,
                          const QDomElement &element = QDomElement());
    static bool mapRect(XmlMappingContext &ctx, const QString &name, QRect &field,
                        const QDomElement &element = QDomElement());
    static bool mapRectF(XmlMappingContext &ctx, const QString &name, QRectF &field,
                         const QDomElement &element = QDomElement());
    static bool mapStringList(XmlMappingContext &ctx, const QString &name, QStringList &field,
                              const QDomElement &element = QDomElement());

    // A nested object in an element of its own (no "type"). Reading runs its
    // map() even when the element is missing: scalars keep their values, lists
    // and maps become empty. Always true.
    static bool mapObject(XmlMappingContext &ctx, const QString &name, XmlMapping &object,
                          const QDomElement &element = QDomElement());
    static bool mapObjectPtr(XmlMappingContext &ctx, const QString &name, XmlMapping *object,
                             const QDomElement &element = QDomElement());
    // One "<name key=".." val=".."/>" line per entry in key order, inside an
    // element named name; nothing for an empty map. Always true.
    static bool mapStringMap(XmlMappingContext &ctx, const QString &name,
                             QMap<QString, QString> &map,
                             const QDomElement &element = QDomElement());
    // A list that owns polymorphic objects: one "OBJECT" element per object with
    // its class name in "type", inside an element named name (or directly at the
    // current level when name is empty); nothing for an empty list. Reading
    // deletes the objects held, then re-creates one object per child through the
    // registry; children of an unknown type (or, for QList<T*>, of a class that
    // is no T) are skipped. Always true.
    template <typename T>
    static bool mapObjectList(XmlMappingContext &ctx, const QString &name, QList<T *> &list,
                              const QDomElement &element = QDomElement())
    {
        if (ctx.isWriting()) {
            if (list.isEmpty())
                return true;
            beginList(ctx, name);
            for (T *object : std::as_const(list))
                object->writeXml(ctx, objectTag, true);
            endList(ctx, name);
            return true;
        }
        qDeleteAll(list);
        list.clear();
        const QDomElement listElement = childElement(ctx, name, element);
        if (listElement.isNull())
            return true;
        const QDomElement saved = ctx.element();
        for (QDomElement child = listElement.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            std::unique_ptr<T> object = createInstanceOf<T>(child.attribute(QStringLiteral("type")));
            if (!object)
                continue;
            ctx.setElement(child);
            object->writeXml(ctx, objectTag, true);
            list.append(object.release());
        }
        ctx.setElement(saved);
        return true;
    }

protected:
    XmlMapping(const XmlMapping &) = default;
    XmlMapping &operator=(const XmlMapping &) = default;

    // copyFrom() for classes whose copy assignment copies every member, the
    // stored ones and the others:
    //   XmlMapping *copyFrom(const XmlMapping *o) override { return copyAssign(this, o); }
    // It assigns only between objects of exactly T: a class derived from T that
    // inherits the override would get T's part alone, so it copies through the
    // stored form instead.
    template <typename T>
    static XmlMapping *copyAssign(T *self, const XmlMapping *other)
    {
        if (typeid(*self) != typeid(T))
            return self->XmlMapping::copyFrom(other);
        if (const T *source = dynamic_cast<const T *>(other))
            *self = *source;
        return self;
    }
    // copyFrom() through the stored form: reads what other writes.
    XmlMapping *copyFromXml(const XmlMapping *other);

private:
    // source: the bytes document was parsed from, or empty.
    bool readParsed(const QDomDocument &document, const QString &tag, const QByteArray &source,
                    const QString &origin = QString());
    static void beginList(XmlMappingContext &ctx, const QString &name);
    static void endList(XmlMappingContext &ctx, const QString &name);
};

// In the class body of a polymorphic stored class (leaves the access public):
#define XML_MAPPING_CLASS(Class)                                                  \
public:                                                                          \
    static const QString staticClassName;                                        \
    QString className() const override { return staticClassName; }

// In the class's .cpp: registers the class under its own name when the program
// starts; className() returns the very name that was registered.
#define XML_MAPPING_REGISTER(Class)                                               \
    const QString Class::staticClassName = XmlMapping::registerClass(             \
        QStringLiteral(#Class), []() -> XmlMapping * { return new Class; })
