#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// One row of the guess list: a source text, its translation, a definition
// and the number of its shortcut (-1: none).
class Phrase
{
public:
    Phrase(const QString &source = QString(), const QString &target = QString(),
           const QString &definition = QString(), int shortcut = -1)
        : m_shortcut(shortcut), m_source(source), m_target(target), m_definition(definition)
    {
    }
    int shortcut() const { return m_shortcut; }
    const QString &source() const { return m_source; }
    const QString &target() const { return m_target; }
    const QString &definition() const { return m_definition; }

private:
    int m_shortcut;
    QString m_source;
    QString m_target;
    QString m_definition;
};

// The table model of the guess list: "Source phrase", "Translation",
// "Definition". Phrases exist only here; no phrase-book file is read or written.
class PhraseModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit PhraseModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    QModelIndex addPhrase(const Phrase &phrase);
    void removePhrases();
    Phrase phrase(const QModelIndex &index) const;
    void resort();
    int sortColumn() const { return m_sortColumn; }

private:
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_sortColumn = -1;
    QList<Phrase> m_phrases;
};
