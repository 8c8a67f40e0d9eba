/*
 * Answers how many plural forms a language has and which rule bytes go with them. The data is a
 * constant table of rule sets, each with its bytes, form names and ISO codes; on first use the
 * codes are resolved to QLocale values and kept for the rest of the run. Queries go through
 * findNumerusSet(), which tries the language with its country and then without. The rule bytes are
 * passed on without being interpreted here. languageAndCountry() gives the values to query with
 * from a code such as "pt_BR", and normalizedTranslations() fits an entry's texts to the form
 * count.
 */
#include "traductor/catalog/Numerus.h"

#include "traductor/catalog/CatalogEntry.h"

#include <vector>

namespace {

struct NumerusRuleSet
{
    QByteArray rules;
    // The number of names is the number of plural forms, so adding or removing one changes how
    // many translations an entry keeps.
    QStringList forms;
    // "code" or "code:CC" where CC is the territory required; ISO codes.
    QStringList languages;
};

struct NumerusLanguage
{
    QLocale::Language language;
    QLocale::Territory country; // AnyTerritory: any country
};

struct ResolvedNumerusSet
{
    // Points into the static table of numerusRuleSets(), which is const and never resized, so the
    // pointer stays valid.
    const NumerusRuleSet *set;
    // True when any code of the set has a colon; it then holds for the whole set and changes how
    // findNumerusSet() treats the country.
    bool hasCountryColumn;
    std::vector<NumerusLanguage> languages;
};

// Built byte by byte because the rules may contain 0x00, at which a C string would end. The cast
// to char keeps the bit pattern of values above 0x7F, such as 0xFD.
QByteArray numerusBytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

const std::vector<NumerusRuleSet> &numerusRuleSets()
{
    // findNumerusSet() returns the first match, so the order of the sets matters if codes from two
    // of them resolve to the same language.
    static const std::vector<NumerusRuleSet> sets = {
        {QByteArray(), {"Unique Form"},
         {"om", "dz", "bi", "my", "zh", "fj", "gn", "hu", "id", "ja", "jv", "ko", "ms", "na", "fa",
          "su", "th", "bo", "tr", "tt", "vi", "yo", "za",
          // Languages Qt's own tools give no rules: one form, as they release them.
          "ae", "ak", "an", "av", "bm", "ce", "ch", "cr", "cu", "cv", "ee", "ff", "ho", "ht", "hz", "ig",
          "ii", "io", "kg", "ki", "kj", "kr", "kv", "lg", "li", "lu", "mh", "nd", "ng", "nr", "nv", "ny",
          "oj", "os", "pi", "sc", "sg", "ty", "ve"}},
        {numerusBytes({0x01, 0x01}), {"Singular", "Plural"},
         {"ab", "aa", "af", "sq", "am", "as", "ay", "az", "ba", "eu", "bn", "bh", "bg", "km", "ca", "kw",
          "co", "da", "nl", "en", "eo", "et", "fo", "fi", "fy", "gl", "ka", "de", "el", "kl", "gu", "ha",
          "he", "hi", "ia", "ie", "it", "kn", "ks", "kk", "rw", "ky", "ku", "rn", "lo", "la", "ln",
          "mg", "ml", "mr", "mn", "ne", "nb", "nn", "oc", "or", "ps", "pa", "qu", "rm", "st", "tn",
          "sn", "sd", "si", "ss", "so", "es", "sw", "sv", "tg", "ta", "te", "to", "ts",
          "tk", "tw", "ug", "uz", "vo", "wo", "xh", "yi", "zu", "lb", "ur"}},
        {numerusBytes({0x03, 0x01}), {"Singular", "Plural"}, {"br:", "fr:", "hy:", "pt:", "ti:", "tl:", "wa:"}},
        // 1, 21, 31… but not 11, 111…
        {numerusBytes({0x11, 0x01, 0xFD, 0x29, 0x0B}), {"Singular", "Plural"}, {"is"}},
        {numerusBytes({0x11, 0x01, 0xFD, 0x29, 0x0B, 0xFF, 0x09, 0x00}), {"Singular", "Plural", "Nullar"},
         {"lv"}},
        {numerusBytes({0x01, 0x01, 0xFF, 0x01, 0x02}), {"Singular", "Dual", "Plural"},
         {"dv", "iu", "ik", "ga", "gv", "mi", "sm", "sa", "se"}},
        // 1 and 11; 2 and 12; 3 to 19; the rest.
        {numerusBytes({0x01, 0x01, 0xFE, 0x01, 0x0B, 0xFF, 0x01, 0x02, 0xFE, 0x01, 0x0C, 0xFF, 0x04, 0x03, 0x13}),
         {"Singular", "Dual", "Plural Form for 3 to 19", "Plural"}, {"gd"}},
        // Only 1 itself is singular, 2 to 4 themselves paucal (not 102).
        {numerusBytes({0x01, 0x01, 0xFF, 0x04, 0x02, 0x04}), {"Singular", "Dual", "Plural"}, {"cs", "sk"}},
        {numerusBytes({0x11, 0x01, 0xFF, 0x11, 0x02}), {"Singular", "Dual", "Plural"}, {"mk"}},
        // Ending in 1 (not 11); ending in 2 to 9 (not 12 to 19); the rest.
        {numerusBytes({0x11, 0x01, 0xFD, 0x29, 0x0B, 0xFF, 0x19, 0x00, 0xFD, 0x2C, 0x0A, 0x13}),
         {"Singular", "Paucal", "Plural"}, {"lt"}},
        {numerusBytes({0x11, 0x01, 0xFD, 0x29, 0x0B, 0xFF, 0x14, 0x02, 0x04, 0xFD, 0x2C, 0x0A, 0x13}),
         {"Singular", "Dual", "Plural"}, {"bs", "be", "hr", "ru", "sr", "sh", "uk"}},
        {numerusBytes({0x01, 0x01, 0xFF, 0x14, 0x02, 0x04, 0xFD, 0x2C, 0x0A, 0x13}),
         {"Singular", "Paucal", "Plural"}, {"pl"}},
        {numerusBytes({0x01, 0x01, 0xFF, 0x01, 0x00, 0xFE, 0x24, 0x01, 0x13}),
         {"Singular", "Plural Form for 2 to 19", "Plural"}, {"mo", "ro"}},
        {numerusBytes({0x21, 0x01, 0xFF, 0x21, 0x02, 0xFF, 0x24, 0x03, 0x04}),
         {"Singular", "Dual", "Trial", "Plural"}, {"sl"}},
        {numerusBytes({0x01, 0x01, 0xFF, 0x01, 0x00, 0xFE, 0x24, 0x01, 0x0A, 0xFF, 0x24, 0x0B, 0x13}),
         {"Singular", "Plural Form for 2 to 10", "Plural Form for 11 to 19", "Plural"}, {"mt"}},
        {numerusBytes({0x01, 0x00, 0xFF, 0x01, 0x01, 0xFF, 0x04, 0x02, 0x05, 0xFF, 0x01, 0x06}),
         {"Nullar", "Singular", "Dual", "Sexal", "Plural"}, {"cy"}},
        // 0; 1; 2; 3 to 10 in the hundred; 11 to 99 in the hundred; 100 to 102, 200 to 202…
        {numerusBytes({0x01, 0x00, 0xFF, 0x01, 0x01, 0xFF, 0x01, 0x02, 0xFF, 0x24, 0x03, 0x0A, 0xFF, 0x2A,
                       0x0B}),
         {"Nullar", "Singular", "Dual", "Minority Plural", "Plural", "Plural Form for 100, 200, ..."},
         {"ar"}},
    };
    return sets;
}

// The ISO codes resolved once through the locale library, so that renamed
// languages (Tagalog/Filipino, Moldavian/Romanian…) land where they always did.
// Codes the library does not know are left out.
const std::vector<ResolvedNumerusSet> &resolvedNumerusSets()
{
    // The lambda runs once, on the first call; C++ makes other threads wait until it is done.
    static const std::vector<ResolvedNumerusSet> resolved = [] {
        std::vector<ResolvedNumerusSet> out;
        for (const NumerusRuleSet &set : numerusRuleSets()) {
            ResolvedNumerusSet r{&set, false, {}};
            for (const QString &item : set.languages) {
                const int colon = item.indexOf(QLatin1Char(':'));
                if (colon >= 0)
                    r.hasCountryColumn = true;
                const QString code = colon >= 0 ? item.left(colon) : item;
                const QLocale::Language language = QLocale::codeToLanguage(code);
                // If kept, such an entry would match a query for AnyLanguage or C, which must find
                // no rules.
                if (language == QLocale::AnyLanguage || language == QLocale::C)
                    continue;
                QLocale::Territory country = QLocale::AnyTerritory;
                // In "fr:" nothing follows the colon, so the country stays AnyTerritory and the
                // entry accepts every country.
                if (colon >= 0 && colon + 1 < item.size())
                    country = QLocale::codeToTerritory(item.mid(colon + 1));
                r.languages.push_back({language, country});
            }
            out.push_back(r);
        }
        return out;
    }();
    return resolved;
}

const ResolvedNumerusSet *findNumerusSet(QLocale::Language language, QLocale::Territory country)
{
    // For German in Austria the first pass finds nothing, since a set without colons accepts only
    // AnyTerritory; the second pass drops the country and finds the set. French in Canada matches
    // in the first pass through "fr:".
    for (int pass = 0; pass < 2; ++pass) {
        for (const ResolvedNumerusSet &set : resolvedNumerusSets()) {
            for (const NumerusLanguage &entry : set.languages) {
                if (entry.language != language)
                    continue;
                if (!set.hasCountryColumn) {
                    if (country == QLocale::AnyTerritory)
                        return &set;
                } else if (entry.country == QLocale::AnyTerritory || entry.country == country) {
                    return &set;
                }
            }
        }
        // A second pass would only repeat the same search.
        if (country == QLocale::AnyTerritory)
            break;
        country = QLocale::AnyTerritory;
    }
    return nullptr;
}

} // namespace

void languageAndCountry(const QString &code, QLocale::Language *language, QLocale::Territory *country)
{
    // QLocale(code) knows only the languages it has locale data for (Samoan,
    // Zhuang… become C): the codes themselves are read instead.
    const QLocale locale(code);
    const QString separators = QStringLiteral("_-");
    // The position of the first "_" or "-", or the whole length when there is neither: "pt_BR"
    // gives 2, so "pt" is read as the language and "BR" as the territory.
    qsizetype cut = code.size();
    for (const QChar separator : separators)
        if (const qsizetype at = code.indexOf(separator); at >= 0)
            cut = qMin(cut, at);
    QLocale::Language byCode = QLocale::codeToLanguage(code.left(cut));
    if (byCode == QLocale::AnyLanguage)
        byCode = locale.language();
    if (language)
        *language = byCode;
    if (country) {
        *country = QLocale::AnyTerritory;
        // A bare "de" must keep AnyTerritory, although QLocale would name a default country for
        // it.
        if (cut < code.size()) {
            // For "zh_Hans_CN" the rest is "Hans_CN", which is no territory code, so the country
            // that QLocale finds in the whole code is used instead.
            const QLocale::Territory territory = QLocale::codeToTerritory(code.mid(cut + 1));
            *country = territory != QLocale::AnyTerritory ? territory : locale.territory();
        }
    }
}

bool numerusInfo(QLocale::Language language, QLocale::Territory country, QByteArray *rules,
                 QStringList *forms)
{
    const ResolvedNumerusSet *set = findNumerusSet(language, country);
    if (!set)
        return false;
    // Either output may be null; numerusFormCount() asks for the forms alone.
    if (rules)
        *rules = set->set->rules;
    if (forms)
        *forms = set->set->forms;
    return true;
}

// 0 stands for a language without numerus information; each set in the table has at least one
// form.
int numerusFormCount(QLocale::Language language, QLocale::Territory country)
{
    QStringList forms;
    return numerusInfo(language, country, nullptr, &forms) ? int(forms.size()) : 0;
}

QStringList normalizedTranslations(const CatalogEntry &entry, QLocale::Language language,
                                   QLocale::Territory country)
{
    QStringList translations = entry.translations();
    int n = 1;
    // A language without rules keeps its first form, as Qt's tools keep it.
    if (entry.isPlural() && language != QLocale::C)
        n = qMax(1, numerusFormCount(language, country));
    // Polish has 3 forms: a plural entry with 2 texts gets one null string added, and one with 4
    // texts loses the last.
    while (translations.size() > n)
        translations.removeLast();
    while (translations.size() < n)
        translations.append(QString());
    return translations;
}
