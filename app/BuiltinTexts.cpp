/*
 * Holds the built-in Dutch wording as constants and pairs it with the keys under which a language
 * file can replace it. Callers pass a constant and its key to LangText, so the key strings in
 * MiscDefaults must match those used there. MiscDefaults gathers the texts and the question bank
 * into one list, which the template switch hands to WriteCustomIni. FillIn puts values into the
 * numbered patterns and falls back to a wordless pattern when a translation leaves one out.
 */
#include "app/BuiltinTexts.h"

#include "questionnaire/UQuestions.h"

namespace lumra {

// A reserved example domain: the program must not send users to a real third party.
const QString OrganisationAddress = QStringLiteral("www.example.org/lumra");

// The main window shows this alone when fewer than two languages were found; otherwise it follows
// SSelectLanguageText after one space that the caller adds, so neither text needs a space at its
// edge.
const QString SMainInfoText =
    QStringLiteral("Kies het aantal vragen dat je wilt beantwoorden. Wanneer je klaar bent voor de "
                   "test, klik dan op Start.");

const QString SSelectLanguageText =
    QStringLiteral("Selecteer de taal waarin je de test wilt doen.");

// Title of the language group, in Dutch and English because it is shown before any language has
// been applied.
const QString STaalText = QStringLiteral("Taal / Language");

const QString SHelpText = QStringLiteral("Lumra test");

// The three help parts are joined without separator, so each carries its own trailing
// empty lines.
const QString SHelpHintText =
    QStringLiteral("Met deze test kun je ontdekken welke gaven de Heilige Geest jou gegeven "
                   "heeft. Je beoordeelt een reeks uitspraken over wat je doet, ervaart en "
                   "belangrijk vindt, en het programma berekent daaruit voor elke gave een "
                   "score.\r\n\r\n"
                   "Gaven zijn geen bezit om trots op te zijn. Elke gave is bedoeld om er "
                   "anderen mee te dienen, in de eerste plaats binnen de plaatselijke gemeente "
                   "waar je bij hoort, en van daaruit ook in de wereld om je heen.\r\n\r\n"
                   "De test onderscheidt twintig gaven: Profetie, Herderschap, Onderwijs, "
                   "Organisatie, Kennis, Bemoediging, Geven, Helpen, Barmhartigheid, Zending, "
                   "Evangelisatie, Gastvrijheid, Geloof, Leiderschap, Wijsheid, Apostel, "
                   "Celibaat, Voorbede, Martelaarschap en Dienen.\r\n\r\n"
                   "Kies in het hoofdvenster hoeveel uitspraken (daar ‘vragen’ genoemd) je wilt "
                   "beoordelen: 20, 40, 60, 80 of 100. Geef bij elke uitspraak aan in hoeverre je "
                   "het ermee eens bent: 1 = helemaal mee oneens, 2 = eerder mee oneens, 3 = "
                   "eerder mee eens, 4 = helemaal mee eens. Je kunt ook de cijfertoetsen 1 tot en "
                   "met 4 gebruiken. Met Terug ga je naar de vorige uitspraak; met Stoppen breek "
                   "je de test af zonder uitslag, en je antwoorden gaan verloren.\r\n\r\n"
                   "Antwoord eerlijk, naar hoe je werkelijk bent, en niet naar wat anderen van "
                   "je verwachten. Vraagt een uitspraak wat je graag doet of zou doen, ga dan af "
                   "op wat je echt denkt en voelt. Gaat een uitspraak over een situatie die je "
                   "(nog) niet hebt meegemaakt, zoals vervolging om je geloof, stel je die "
                   "situatie dan eerlijk voor en kies wat je verwacht dat voor jou zou gelden. "
                   "Twijfel je, kies dan 2 of 3.\r\n\r\n"
                   "Een paar uitspraken gaan over een leven zonder huwelijk. Ben je getrouwd, "
                   "antwoord dan naar hoe je tijden zonder partner hebt ervaren en hoe je naar "
                   "een ongetrouwd leven kijkt, niet naar hoe het in je huwelijk gaat. Een score "
                   "voor Celibaat zegt niets over je huwelijk.\r\n\r\n"
                   "Sommige uitspraken gaan over wat anderen je vragen of waar je de kans toe "
                   "krijgt. Zulke kansen hangen ook af van je leeftijd, je taak en je kerk; "
                   "antwoord naar wat je tot nu toe hebt gemerkt.\r\n\r\n"
                   "Na de test zie je alle gaven gerangschikt, van de hoogste naar de laagste "
                   "score. Klik in dat venster op een gave voor een uitleg: wat de gave inhoudt, "
                   "hoe ze zichtbaar wordt in een persoon en in de gemeente, en hoe ze van pas "
                   "komt bij het vertalen van de Bijbel in een andere cultuur.\r\n\r\n\r\n");

// The numbers here restate the scoring: answer a earns a - 1 points, and a gift gets one statement
// per 20 questions. With 60 questions that is 3 statements of at most 3 points, so 9. A change to
// the gift count, the statements per gift or the points must be carried into this text and its
// translations.
const QString SHelpHint2Text =
    QStringLiteral("Hoe lees je de uitslag?\r\n\r\n"
                   "Elke uitspraak hoort bij één gave en telt 0 tot 3 punten mee: 1 geeft 0 "
                   "punten, 2 geeft 1 punt, 3 geeft 2 punten en 4 geeft 3 punten. De score van een "
                   "gave is de som van de punten van haar uitspraken. De hoogste score die een "
                   "gave kan halen, is bij 20 vragen 3, bij 40 vragen 6, bij 60 vragen 9, bij 80 "
                   "vragen 12 en bij 100 vragen 15. Gaven met dezelfde score zijn even sterk; de "
                   "volgorde waarin ze onder elkaar staan, zegt niets.\r\n\r\n"
                   "De scores geven een aanwijzing. Misschien bevestigen ze wat je al vermoedde, "
                   "misschien verrassen ze je. Zie de gaven met de hoogste scores als een richting "
                   "om verder te verkennen, niet als een eindoordeel. Een lage score betekent niet "
                   "dat je op dat gebied niets hoeft te doen: elke christen is geroepen om te "
                   "geven, te bidden en te dienen, ook wie daar geen bijzondere gave voor "
                   "heeft.\r\n\r\n"
                   "Vraag ook anderen om advies. Mensen die je goed kennen, zoals vrienden, iemand "
                   "die leiding geeft in je gemeente of gemeenteleden met wie je samenwerkt, zien "
                   "vaak beter dan jijzelf waar je anderen tot zegen bent. Een gave wordt meestal "
                   "pas duidelijk als je haar in de praktijk gebruikt.\r\n\r\n"
                   "Gaven hebben tijd nodig om zich te ontwikkelen. Wat nu nog klein is, kan "
                   "groeien als je ermee aan de slag gaat, en in een andere levensfase kunnen "
                   "andere gaven naar voren komen.\r\n\r\n"
                   "Deze test is geen orakel en niet onfeilbaar: hij laat alleen zien hoe je "
                   "jezelf op dit moment ziet. Een korte test, met weinig uitspraken per gave, is "
                   "minder nauwkeurig dan de volledige test van 100 uitspraken. Doe daarom als het "
                   "kan de volledige test, en herhaal hem na een tijd nog eens.\r\n\r\n"
                   "Doe je de test met een groep, een gemeente of een team? Je antwoorden zijn van "
                   "jou: het programma bewaart ze niet en niemand hoeft ze te zien. Sommige "
                   "uitspraken, bijvoorbeeld over ongetrouwd leven of over lijden om je geloof, "
                   "zijn persoonlijk. Deel alleen wat je zelf wilt delen, en vraag niemand naar "
                   "zijn of haar antwoorden. Een gesprek over de gaven die jullie in elkaar "
                   "herkennen, zegt vaak meer dan het vergelijken van scores.\r\n\r\n");

// The last help part ends without empty lines, because nothing is joined after it.
const QString SHelpHint3Text =
    QStringLiteral("Gebruik je gaven! God geeft ze niet om ze te bewonderen of op te bergen, "
                   "maar om ze in te zetten voor de opbouw van de gemeente en tot zegen van de "
                   "mensen om je heen. Zoek een plek waar je met jouw gaven kunt dienen, en "
                   "begin daar, ook als het klein is.\r\n\r\n"
                   "Petrus schrijft dat ieder de gave die hij of zij van God ontvangen heeft, "
                   "moet gebruiken om anderen te dienen, als een goede beheerder van Gods "
                   "veelkleurige genade (1 Petrus 4:10).\r\n\r\n"
                   "Paulus schrijft dat de Geest zich in ieder van ons laat zien, tot welzijn "
                   "van allen (1 Korintiërs 12:7).");

// FillIn goes by the numbers and not by position, so a translation may put the placeholders in
// another order. Statement 3 of 20 is spoken as "3 van 20: " followed by the statement.
const QString SStatementSpokenText = QStringLiteral("%1 van %2: %3");

// With four values to fill in, a translation that lacks %4 is dropped as a whole for the neutral
// pattern, so the earlier answer is still spoken.
const QString SStatementAnsweredText = QStringLiteral("%1 van %2: %3. Je antwoord was %4.");

const QString SAnswer2Text = QStringLiteral("Eerder mee oneens");

const QString SAnswer3Text = QStringLiteral("Eerder mee eens");

// With the values 1, 20, Geven, 12 and 15 this reads "1 van 20: Geven, 12 van 15".
const QString SResultRowText = QStringLiteral("%1 van %2: %3, %4 van %5");

// First checks that the pattern names the values, then copies it once from left to right. A
// failing pattern is replaced by a call with neutral as both pattern and fallback; if neutral
// fails too, the values are joined with commas, so the recursion goes one level deep at most. An
// empty list of values returns the pattern unchanged.
QString FillIn(const QString& pattern, const QStringList& values, const QString& neutral)
{
    // Placeholders have a single digit, so only the first nine values can be addressed and
    // checked. For three values the pattern must contain %1, %2 and %3.
    for (qsizetype v = 0; v < values.size() && v < 9; ++v) {
        if (!pattern.contains(QLatin1Char('%') + QString::number(v + 1)))
            return pattern == neutral ? values.join(QLatin1String(", "))
                                      : FillIn(neutral, values, neutral);
    }
    QString filled;
    filled.reserve(pattern.size() + 64);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < pattern.size()) {
            // digitValue gives -1 for a character that is no digit, so "50% van" keeps its percent
            // sign. Only one digit is read: "%12" with two values becomes the first value followed
            // by a 2.
            const int n = pattern.at(i + 1).digitValue();
            if (n >= 1 && n <= values.size()) {
                filled += values.at(n - 1);
                ++i;
                continue;
            }
        }
        filled += c;
    }
    return filled;
}

// The list is built at the first call and kept for the rest of the program, so the reference stays
// valid. Building it late also avoids leaning on the order in which globals of different source
// files are initialised, which C++ leaves open.
const QList<QPair<QString, QString>>& MiscDefaults()
{
    static const QList<QPair<QString, QString>> defaults = [] {
        QList<QPair<QString, QString>> list;
        // Seven texts come before the gifts and five after the statements, which makes the 12.
        // With 20 gifts and 5 statements each the sum is 12 + 60 + 100 = 172.
        list.reserve(12 + 3 * GiftCount + GiftCount * StatementsPerGift);
        list.append({QStringLiteral("SMainInfo"), SMainInfoText});
        list.append({QStringLiteral("SSelectLanguage"), SSelectLanguageText});
        list.append({QStringLiteral("STaal"), STaalText});
        list.append({QStringLiteral("SHelp"), SHelpText});
        list.append({QStringLiteral("SHelpHint"), SHelpHintText});
        list.append({QStringLiteral("SHelpHint2"), SHelpHint2Text});
        list.append({QStringLiteral("SHelpHint3"), SHelpHint3Text});
        // Gifts are counted from 1 in the keys and from 0 in the tables, hence g - 1: SGift01
        // takes GiftNames[0].
        for (int g = 1; g <= GiftCount; ++g)
            list.append({GiftNameKey(g), GiftNames[g - 1]});
        for (int g = 1; g <= GiftCount; ++g)
            list.append({GiftDescriptionKey(g), GiftDescriptions[g - 1]});
        for (int g = 1; g <= GiftCount; ++g)
            list.append({GiftFieldDescriptionKey(g), GiftFieldDescriptions[g - 1]});
        // QuestionTexts holds the statements of one gift next to each other. For gift 2 and
        // statement 3 the index is 5 * 1 + 3 - 1 = 7, stored under SQ3_02.
        for (int g = 1; g <= GiftCount; ++g) {
            for (int k = 1; k <= StatementsPerGift; ++k)
                list.append(
                    {QuestionKey(k, g), QuestionTexts[StatementsPerGift * (g - 1) + k - 1]});
        }
        list.append({QStringLiteral("SStatementSpoken"), SStatementSpokenText});
        list.append({QStringLiteral("SStatementAnswered"), SStatementAnsweredText});
        list.append({QStringLiteral("SAnswer2"), SAnswer2Text});
        list.append({QStringLiteral("SAnswer3"), SAnswer3Text});
        list.append({QStringLiteral("SResultRow"), SResultRowText});
        return list;
    }();
    return defaults;
}

} // namespace lumra
