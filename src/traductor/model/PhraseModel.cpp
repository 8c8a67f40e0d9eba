/*
 * Serves an in-memory list of phrases to a view as a flat table of three columns. Phrases are
 * appended with addPhrase() and dropped all at once with removePhrases(). sort() reorders the list
 * itself and remembers column and order, so that resort() can repeat the sort after more phrases
 * have come in.
 */
#include "traductor/model/PhraseModel.h"

#include <QCoreApplication>

#include <algorithm>

PhraseModel::PhraseModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int PhraseModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_phrases.size());
}

int PhraseModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QVariant PhraseModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_phrases.size())
        return QVariant();
    const Phrase &p = m_phrases.at(index.row());
    switch (index.column()) {
    // Line breaks and runs of spaces collapse for display only; phrase() hands out the text
    // unchanged.
    case 0: return p.source().simplified();
    case 1: return p.target().simplified();
    case 2: return p.definition();
    default: return QVariant();
    }
}

QVariant PhraseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    switch (section) {
    case 0: return QCoreApplication::translate("PhraseModel", "Source phrase");
    case 1: return QCoreApplication::translate("PhraseModel", "Translation");
    case 2: return QCoreApplication::translate("PhraseModel", "Definition");
    default: return QVariant();
    }
}

void PhraseModel::sort(int column, Qt::SortOrder order)
{
    if (m_phrases.isEmpty())
        return;
    // Recorded only once there is something to sort: a call on an empty list returns above and
    // leaves the earlier choice for resort().
    m_sortColumn = column;
    m_sortOrder = order;
    auto withoutAmpersands = [](QString text) { return text.remove(QLatin1Char('&')); };
    auto compare = [&](const Phrase &a, const Phrase &b) -> int {
        switch (column) {
        case 0: return QString::localeAwareCompare(withoutAmpersands(a.source()), withoutAmpersands(b.source()));
        case 1: return QString::localeAwareCompare(withoutAmpersands(a.target()), withoutAmpersands(b.target()));
        case 2:
            // Phrases with a shortcut come before those without: shortcut 2 against -1 gives -1,
            // so it stands first in ascending order. Only within each group does the definition
            // decide.
            if ((a.shortcut() != -1) != (b.shortcut() != -1))
                return a.shortcut() != -1 ? -1 : 1;
            return QString::localeAwareCompare(a.definition(), b.definition());
        default: return 0;
        }
    };
    // Stable, so phrases that compare equal keep their relative order in both directions. Both
    // tests are strict, as the algorithm requires.
    std::stable_sort(m_phrases.begin(), m_phrases.end(), [&](const Phrase &a, const Phrase &b) {
        const int c = compare(a, b);
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    // The cells are announced as changed, not the rows as moved: an index or selection held by a
    // view stays on its row number, where another phrase may now stand.
    emit dataChanged(index(0, 0), index(int(m_phrases.size()) - 1, 2));
}

QModelIndex PhraseModel::addPhrase(const Phrase &phrase)
{
    // The new row goes to the end even when the list is sorted; the returned index fits the phrase
    // only until the next sort.
    const int row = int(m_phrases.size());
    beginInsertRows(QModelIndex(), row, row);
    m_phrases.append(phrase);
    endInsertRows();
    return index(row, 0);
}

void PhraseModel::removePhrases()
{
    if (m_phrases.isEmpty())
        return;
    beginResetModel();
    m_phrases.clear();
    endResetModel();
}

Phrase PhraseModel::phrase(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_phrases.size())
        return Phrase();
    return m_phrases.at(index.row());
}

void PhraseModel::resort()
{
    if (m_sortColumn >= 0)
        sort(m_sortColumn, m_sortOrder);
}

#include "moc_PhraseModel.cpp"
