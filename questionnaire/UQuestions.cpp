/*
 * Holds the Dutch texts of a questionnaire on twenty gifts and builds the string keys that go with
 * them. Four arrays run in the same gift order, and position alone ties them together: a gift at
 * index i has its name and both descriptions at i, and its five statements in a row from 5 * i.
 * The third gift, Onderwijs, has index 2, so its statements stand at 10 to 14. A gift that is
 * moved, added or removed must therefore change at the same place in all four. The key functions
 * never read the arrays; they only format the numbers they are given.
 */
#include "questionnaire/UQuestions.h"

// Each statement is phrased so that agreeing with it speaks for its gift; none is negated,
// or the rating scale would count the wrong way.

const std::array<QString, GiftCount * StatementsPerGift> QuestionTexts = {
    // 1 Profetie
    QStringLiteral("Als de gemeente afdwaalt van Gods weg, voel ik me gedrongen haar daarop aan te "
                   "spreken"),
    QStringLiteral("Ik spreek Gods waarheid uit, ook als dat mij niet populair maakt"),
    QStringLiteral("Ik merk vaak eerder dan anderen dat de gemeente een verkeerde richting "
                   "inslaat"),
    QStringLiteral("Ik voel vaak aan welk woord uit de Bijbel iemand op dat moment nodig heeft"),
    QStringLiteral("Ik voel me geroepen om anderen te wijzen op wat God vandaag van de gemeente "
                   "vraagt"),
    // 2 Herderschap
    QStringLiteral("Als iemand uit de gemeente in het geloof vastloopt of afhaakt, zoek ik hem "
                   "of haar op"),
    QStringLiteral("Mensen komen uit zichzelf naar mij toe om hun zorgen of twijfels te bespreken"),
    QStringLiteral("Ik zorg graag voor een vaste groep mensen, zodat niemand uit beeld raakt"),
    QStringLiteral("Ik houd contact met mensen uit de gemeente om te weten hoe het met hen gaat"),
    QStringLiteral("Ik begeleid graag iemand over langere tijd bij zijn of haar groei in het "
                   "geloof"),
    // 3 Onderwijs
    QStringLiteral("Als ik een Bijbelgedeelte uitleg, merk ik dat het voor anderen duidelijk "
                   "wordt"),
    QStringLiteral("Ik bereid me met plezier grondig voor als ik anderen iets uit de Bijbel mag "
                   "leren"),
    QStringLiteral("Ik zoek voorbeelden uit het dagelijks leven die een Bijbelse waarheid helder "
                   "maken"),
    QStringLiteral("Ik help anderen graag om de Bijbel zelf te leren lezen en begrijpen"),
    QStringLiteral("Als iemand mijn uitleg niet begrijpt, zoek ik geduldig naar een andere manier "
                   "om het te zeggen"),
    // 4 Organisatie
    QStringLiteral("Ik maak graag een plan waarin staat wie wat doet en wanneer het klaar moet "
                   "zijn"),
    QStringLiteral("Ik vind het fijn om een rommelige situatie te ordenen en in goede banen te "
                   "leiden"),
    QStringLiteral("Ik merk het als een project vastloopt en bedenk hoe het beter geregeld kan "
                   "worden"),
    QStringLiteral("Ik houd gemakkelijk het overzicht als er veel taken tegelijk lopen"),
    QStringLiteral("Ik breng graag mensen, geld en materiaal bij elkaar om een plan uit te voeren"),
    // 5 Kennis
    QStringLiteral("Ik weet meestal waar in de Bijbel iets over een bepaald onderwerp staat"),
    QStringLiteral("Ik bestudeer de Bijbel grondig om te begrijpen hoe de verschillende delen "
                   "samenhangen"),
    QStringLiteral("Bij een vraag of probleem denk ik aan een Bijbels principe dat erop van "
                   "toepassing is"),
    QStringLiteral("Ik verdiep me graag in de achtergrond van de Bijbel, zoals de geschiedenis "
                   "of de grondtalen"),
    QStringLiteral("Anderen vragen mij wat de Bijbel over een bepaalde kwestie zegt"),
    // 6 Bemoediging
    QStringLiteral("Als iemand het moeilijk heeft, vind ik vaak woorden die hem of haar weer moed "
                   "geven"),
    QStringLiteral("Ik bedank mensen persoonlijk voor wat zij voor anderen of voor de gemeente "
                   "doen"),
    QStringLiteral("Ik stuur een kaartje of bericht naar iemand van wie ik weet dat hij of zij het "
                   "zwaar heeft"),
    QStringLiteral("Ik zie het goede in anderen en zeg dat ook tegen hen"),
    QStringLiteral("Ik help mensen om vol te houden als ze op het punt staan het op te geven"),
    // 7 Geven
    QStringLiteral("Ik geef met vreugde van wat ik heb, ook als het niet veel is"),
    QStringLiteral("Als ik hoor van iemand in nood, geef ik vaak geld of spullen om te helpen"),
    QStringLiteral("Als ik iets extra's krijg, wil ik het meteen met anderen delen"),
    QStringLiteral("Ik leen mijn spullen graag uit aan wie ze nodig heeft"),
    QStringLiteral("Ik ben gul met mijn tijd voor wie dat nodig heeft"),
    // 8 Helpen
    QStringLiteral("Ik ondersteun graag een leider, zodat die zich op zijn of haar eigen taak kan "
                   "richten"),
    QStringLiteral("Ik voel me het meest op mijn plaats als lid van een team, niet als de leider "
                   "ervan"),
    QStringLiteral("Ik doe wat mij gevraagd wordt, ook als een ander er de eer voor krijgt"),
    QStringLiteral("Ik voer een opdracht zorgvuldig uit, ook als ik die zelf anders zou hebben "
                   "aangepakt"),
    QStringLiteral("Ik vraag een ander graag waarmee ik hem of haar kan ontlasten"),
    // 9 Barmhartigheid
    QStringLiteral("Ik blijf bij mensen die ziek, eenzaam of verdrietig zijn, ook als ik niets "
                   "kan oplossen"),
    QStringLiteral("Het lijden van anderen raakt mij diep, ook als ik hen nauwelijks ken"),
    QStringLiteral("Ik heb geduld met mensen die door hun zorgen of pijn moeilijk in de omgang "
                   "zijn"),
    QStringLiteral("Als iemand in de problemen zit, vraag ik eerder wat er nodig is dan wie er "
                   "schuld heeft"),
    QStringLiteral("Ik voel me aangetrokken tot mensen die door anderen over het hoofd worden "
                   "gezien"),
    // 10 Zending
    QStringLiteral("Ik zou graag in een andere cultuur wonen om daar het evangelie bekend te "
                   "maken"),
    QStringLiteral("Ik vind het boeiend om een nieuwe taal te leren en me in een andere cultuur te "
                   "verdiepen"),
    QStringLiteral("Ik voel me snel thuis bij mensen met een andere culturele achtergrond dan de "
                   "mijne"),
    QStringLiteral("Het houdt mij bezig dat er nog volken zijn die het evangelie nooit hebben "
                   "gehoord"),
    QStringLiteral("Ik pas me gemakkelijk aan andere gewoonten, ander eten en een ander "
                   "levensritme aan"),
    // 11 Evangelisatie
    QStringLiteral("Ik vertel mensen die niet geloven graag wat Jezus Christus voor mij betekent"),
    QStringLiteral("Ik raak gemakkelijk met niet-gelovigen in gesprek over het geloof"),
    QStringLiteral("Ik kan het evangelie in eenvoudige woorden uitleggen aan iemand die er niets "
                   "van weet"),
    QStringLiteral("Mensen die niet geloven, nodig ik graag uit om meer over Jezus te ontdekken"),
    QStringLiteral("Ik zoek bewust contact met mensen buiten de kerk, zodat ik over Christus kan "
                   "vertellen"),
    // 12 Gastvrijheid
    QStringLiteral("Ik nodig graag mensen bij mij thuis uit voor een maaltijd"),
    QStringLiteral("Ook als mensen onverwacht langskomen, heet ik hen graag welkom in mijn huis"),
    QStringLiteral("Ik zorg er graag voor dat gasten zich bij mij meteen thuis voelen"),
    QStringLiteral("Ik bied graag een slaapplaats aan iemand die tijdelijk onderdak nodig heeft"),
    QStringLiteral("Ik vind het fijn als mensen die elkaar niet kennen bij mij aan tafel in "
                   "gesprek raken"),
    // 13 Geloof
    QStringLiteral("Waar anderen vooral een probleem zien, zie ik vaak wat God erin kan doen"),
    QStringLiteral("Ik zie soms al voor me wat God gaat doen, terwijl anderen het nog niet zien"),
    QStringLiteral("Ik durf plannen te steunen die menselijk gezien onhaalbaar lijken, omdat ik op "
                   "God vertrouw"),
    QStringLiteral("Mijn vertrouwen op God blijft overeind, ook als ik lange tijd niets zie "
                   "veranderen"),
    QStringLiteral("Ook als een situatie onmogelijk lijkt, reken ik erop dat God een weg zal "
                   "banen"),
    // 14 Leiderschap
    QStringLiteral("Ik kan een groep enthousiast maken voor een doel dat we samen willen bereiken"),
    QStringLiteral("Als ik in een groep een voorstel doe, wordt er naar mij geluisterd"),
    QStringLiteral("Als een groep niet weet hoe het verder moet, neem ik vanzelf de leiding"),
    QStringLiteral("Als er een moeilijke beslissing genomen moet worden, durf ik daarvoor de "
                   "verantwoordelijkheid te nemen"),
    QStringLiteral("Ik heb meestal een helder beeld van waar een groep naartoe moet"),
    // 15 Wijsheid
    QStringLiteral("In een ingewikkelde situatie zie ik snel waar het werkelijk om gaat"),
    QStringLiteral("Voordat ik een beslissing neem, denk ik na over de gevolgen op langere "
                   "termijn"),
    QStringLiteral("Mensen vragen mij om raad als ze voor een moeilijke keuze staan"),
    QStringLiteral("Bij een conflict kan ik de standpunten van beide kanten eerlijk tegen elkaar "
                   "afwegen"),
    QStringLiteral("Achteraf blijkt vaak dat de raad die ik gaf, goed heeft uitgepakt"),
    // 16 Apostel
    QStringLiteral("Ik voel me mede verantwoordelijk voor meerdere groepen gelovigen, niet alleen "
                   "voor mijn eigen gemeente"),
    QStringLiteral("Ik zou graag meehelpen om op een nieuwe plaats een gemeente te stichten"),
    QStringLiteral("Ik reis graag naar kerken in andere plaatsen om ze verder te helpen"),
    QStringLiteral("Ik wil leiders van een pas gestichte gemeente zo toerusten dat de gemeente "
                   "op eigen benen kan staan"),
    QStringLiteral("Kerken in andere plaatsen vragen mijn hulp bij problemen of belangrijke "
                   "keuzes"),
    // 17 Celibaat
    QStringLiteral("Ik zou tevreden kunnen leven zonder ooit te trouwen"),
    QStringLiteral("Een leven zonder huwelijk zie ik als een volwaardige roeping, ook voor "
                   "mijzelf"),
    QStringLiteral("Zonder partner of seksuele relatie kan ik een goed en vol leven leiden"),
    QStringLiteral("Tijden zonder partner ervaar ik eerder als vrijheid dan als gemis"),
    QStringLiteral("Ongetrouwd blijven om mij helemaal aan God en anderen te geven, spreekt mij "
                   "aan"),
    // 18 Voorbede
    QStringLiteral("Ik merk dat ik vaak uit mezelf voor anderen bid, ook als niemand mij erom "
                   "gevraagd heeft"),
    QStringLiteral("Als iemand mij om gebed vraagt, blijf ik soms weken of maanden voor hem of "
                   "haar bidden"),
    QStringLiteral("Ik maak graag tijd vrij om voor anderen te bidden"),
    QStringLiteral("Ik bid graag samen met anderen, bijvoorbeeld in een gebedsgroep, gebedsketen "
                   "of bidstond"),
    QStringLiteral("Als ik over nood in de wereld hoor, is mijn eerste reactie om ervoor te "
                   "bidden"),
    // 19 Martelaarschap
    QStringLiteral("In een land waar het christelijk geloof verboden is, zou ik toch samenkomen "
                   "met andere christenen"),
    QStringLiteral("Ik zou trouw blijven aan Christus, ook als dat mij mijn leven zou kunnen "
                   "kosten"),
    QStringLiteral("Ik doe wat God van mij vraagt, ook als ik daar in het dagelijks leven nadeel "
                   "van heb"),
    QStringLiteral("Ook als ik om mijn geloof word uitgelachen of buitengesloten, laat ik openlijk "
                   "zien dat ik christen ben"),
    QStringLiteral("Bij de gedachte dat ik om Christus zou moeten lijden, ervaar ik eerder vrede "
                   "dan angst"),
    // 20 Dienen
    QStringLiteral("Ik doe graag praktisch werk in de kerk, zoals opruimen, schoonmaken of koffie "
                   "zetten"),
    QStringLiteral("Ik werk het liefst achter de schermen, waar niemand ziet wat ik doe"),
    QStringLiteral("Als er praktisch werk blijft liggen, pak ik het uit mezelf op"),
    QStringLiteral("Ik doe ook onaantrekkelijk werk graag, als de gemeente daarmee geholpen is"),
    QStringLiteral("Ik vind voldoening in eenvoudig werk dat elke week terugkomt, zoals de zaal "
                   "klaarzetten"),
};

// The numbered comments in the other three arrays count from 1 while array indexes count from 0:
// Geloof is marked 13 there and stands here at index 12. The entries carry no number of their own,
// so swapping two names compiles and puts each above the other gift's statements and descriptions.
// The array's size comes from GiftCount, not from the list: one name too many is a compile error,
// but one too few compiles and leaves a null QString at the end, which shows as an empty name. The
// same holds for the other arrays.
const std::array<QString, GiftCount> GiftNames = {
    QStringLiteral("Profetie"),
    QStringLiteral("Herderschap"),
    QStringLiteral("Onderwijs"),
    QStringLiteral("Organisatie"),
    QStringLiteral("Kennis"),
    QStringLiteral("Bemoediging"),
    QStringLiteral("Geven"),
    QStringLiteral("Helpen"),
    QStringLiteral("Barmhartigheid"),
    QStringLiteral("Zending"),
    QStringLiteral("Evangelisatie"),
    QStringLiteral("Gastvrijheid"),
    QStringLiteral("Geloof"),
    QStringLiteral("Leiderschap"),
    QStringLiteral("Wijsheid"),
    QStringLiteral("Apostel"),
    QStringLiteral("Celibaat"),
    QStringLiteral("Voorbede"),
    QStringLiteral("Martelaarschap"),
    QStringLiteral("Dienen"),
};

// The trailing paragraph break separates a description from the field description shown
// right after it; gifts 11 and 18 run on into it within one paragraph.
const std::array<QString, GiftCount> GiftDescriptions = {
    // 1 Profetie
    QStringLiteral("Profetie is de gave om Gods woord zo door te geven dat het de gemeente raakt "
                   "in haar situatie van nu. Het roept haar terug waar zij afdwaalt, wijst zonde "
                   "en onrecht aan en richt de blik opnieuw op God. Wie deze gave heeft, zegt wat "
                   "gezegd moet worden, ook als het pijn doet of niet in de smaak valt, maar doet "
                   "dat uit liefde en niet om gelijk te krijgen.\r\r"
                   "Zo iemand heeft vaak een scherp gevoel voor goed en kwaad en kan moeilijk "
                   "zwijgen. In de gemeente werkt de gave als een geweten dat haar wakker en trouw "
                   "houdt. Wat als profetie wordt gebracht, toetst de gemeente aan de Bijbel (1 "
                   "Korintiërs 14:29).\r\r"
                   "Over deze gave wordt verschillend gedacht. Sommige kerken zien haar vooral in "
                   "prediking die de Bijbel scherp op het heden betrekt, andere ook in woorden of "
                   "beelden die God iemand rechtstreeks te binnen brengt.\r\r"),
    // 2 Herderschap
    QStringLiteral("Herderschap is de gave om over langere tijd zorg te dragen voor de geestelijke "
                   "en emotionele noden van een groep gelovigen. Zoals een herder zijn schapen "
                   "kent, kent iemand met deze gave de mensen die aan hem of haar zijn "
                   "toevertrouwd: hij of zij weet hoe het met hen gaat, luistert, bidt met hen en "
                   "helpt hen groeien in het geloof.\r\r"
                   "Deze gave zie je niet alleen bij wie een gemeente leidt, maar ook bij "
                   "kringleiders, jeugdwerkers en gemeenteleden die trouw naar anderen omzien. In "
                   "de gemeente zorgt herderschap ervoor dat niemand uit beeld raakt: zieken, "
                   "twijfelaars en nieuwkomers worden opgemerkt en gedragen.\r\r"),
    // 3 Onderwijs
    QStringLiteral("Onderwijs is de gave om de Bijbel goed te begrijpen en zo helder uit te leggen "
                   "dat anderen hem zelf beter gaan verstaan en ernaar gaan leven. Wie deze gave "
                   "heeft, bereidt zich zorgvuldig voor, zoekt naar wat de tekst werkelijk zegt en "
                   "vindt woorden en voorbeelden die aansluiten bij de mensen die luisteren.\r\r"
                   "In de gemeente zie je deze gave in preken, Bijbelstudie, catechese, "
                   "zondagsschool en kringwerk. Goed onderwijs maakt gelovigen zelfstandig: zij "
                   "leren de Bijbel zelf te lezen en te toetsen wat zij horen. Zo bouwt het een "
                   "gemeente die gegrond is in haar geloof.\r\r"),
    // 4 Organisatie
    QStringLiteral("Organisatie is de gave om plannen te maken en uit te voeren, zodat een doel "
                   "werkelijk bereikt wordt. Wie deze gave heeft, overziet wat er nodig is, "
                   "verdeelt het werk in stappen, brengt de juiste mensen en middelen bij elkaar "
                   "en houdt het overzicht tot alles klaar is.\r\r"
                   "In de gemeente zorgt deze gave ervoor dat goede ideeën niet blijven steken. "
                   "Diensten, kampen, diaconale projecten en de dagelijkse gang van zaken verlopen "
                   "ordelijk. Wie organiseert, staat niet altijd vooraan, maar maakt het mogelijk "
                   "dat anderen hun gaven kunnen gebruiken. Zo draagt goede orde bij aan vrede en "
                   "opbouw (1 Korintiërs 14:33, 40).\r\r"),
    // 5 Kennis
    QStringLiteral("Kennis is de gave om de inhoud van de Bijbel grondig te kennen en de "
                   "samenhang ervan te zien. Wie deze gave heeft, leest en bestudeert de Bijbel "
                   "met toewijding, onthoudt waar iets staat en kan Bijbelse beginselen "
                   "toepassen op concrete vragen en situaties.\r\r"
                   "In de gemeente is zo iemand een bron waaruit anderen kunnen putten: bij "
                   "vragen, bij de voorbereiding van een preek of studie en bij het maken van "
                   "keuzes. Kennis is geen doel op zich. Paulus waarschuwt dat kennis zonder "
                   "liefde hoogmoedig maakt (1 Korintiërs 8:1); deze gave komt tot haar recht "
                   "wanneer zij nederig en in liefde wordt gebruikt. Sommige kerken verstaan het "
                   "‘woord van kennis’ (1 Korintiërs 12:8) ook als een inzicht dat de Geest op "
                   "een bepaald moment geeft.\r\r"),
    // 6 Bemoediging
    QStringLiteral("Bemoediging is de gave om anderen moed te geven, te troosten en aan te sporen, "
                   "zodat zij volhouden in hun geloof en in hun taak. Wie deze gave heeft, ziet "
                   "wat er goed gaat in het leven van een ander en zegt dat ook, spreekt een woord "
                   "van hoop als iemand het niet meer ziet zitten en bedankt mensen voor hun "
                   "inzet.\r\r"
                   "In de gemeente gaat deze gave vermoeidheid en ontmoediging tegen. Een kaartje, "
                   "een bemoedigend gesprek of een gebed op het juiste moment kan iemand weer op "
                   "weg helpen. Barnabas, die de pas bekeerde Saulus meenam naar de "
                   "apostelen, is er een bekend voorbeeld van (Handelingen 4:36; 9:27).\r\r"),
    // 7 Geven
    QStringLiteral("Geven is de gave om met vreugde en ruimhartig tijd, bezit en geld in te zetten "
                   "voor Gods werk en voor mensen in nood. Wie deze gave heeft, ziet wat hij of "
                   "zij bezit als iets wat God heeft toevertrouwd, en geeft vaak meer dan "
                   "gewoonlijk wordt verwacht, zonder daar erkenning voor te zoeken.\r\r"
                   "Deze gave hangt niet af van de hoogte van het inkomen: ook wie weinig heeft, "
                   "kan royaal geven, zoals de arme weduwe in het evangelie (Marcus 12:41-44). In "
                   "de gemeente maakt deze gave veel mogelijk, zoals diaconaal werk, zending en "
                   "steun aan wie het krap heeft. Paulus schrijft dat God houdt van wie met "
                   "vreugde geeft (2 Korintiërs 9:7).\r\r"),
    // 8 Helpen
    QStringLiteral("Helpen is de gave om anderen, vaak leiders of mensen met een zware taak, zo "
                   "te ondersteunen dat zij hun eigen werk beter kunnen doen. Wie deze gave "
                   "heeft, werkt graag in een team, neemt taken over, voert uit wat gevraagd "
                   "wordt en vindt vreugde in het succes van een ander.\r\r"
                   "In de gemeente zijn helpers onmisbaar, al vallen ze zelden op. Wie een "
                   "gemeente, kring of jeugdgroep leidt, kan veel meer betekenen als er mensen "
                   "naast hem of haar staan die meedenken en meewerken. Deze gave laat zien dat "
                   "in Gods koninkrijk wie ondersteunt net zo waardevol is als wie vooraan staat "
                   "(1 Korintiërs 12:21-22). Paulus noemt het helpen ook met zoveel woorden "
                   "onder de gaven (1 Korintiërs 12:28).\r\r"),
    // 9 Barmhartigheid
    QStringLiteral("Barmhartigheid is de gave om mee te voelen met mensen die lijden en werkelijk "
                   "bij hen te zijn. Wie deze gave heeft, zoekt zieken, eenzamen, rouwenden en "
                   "mensen aan de rand van de samenleving op, blijft bij hen, ook als er niets op "
                   "te lossen valt, en behandelt hen met geduld en respect.\r\r"
                   "Barmhartigheid vraagt niet eerst naar schuld. Zij begrijpt, aanvaardt en "
                   "vergeeft, zoals God barmhartig is (Lucas 6:36). In de gemeente zorgt deze gave "
                   "ervoor dat kwetsbare mensen zich gezien weten en dat het geloof handen en "
                   "voeten krijgt. De gelijkenis van de barmhartige Samaritaan laat zien hoe dat "
                   "eruitziet (Lucas 10:30-37).\r\r"),
    // 10 Zending
    QStringLiteral("Zending is de gave om het evangelie over de grenzen van taal en cultuur heen "
                   "te brengen, naar mensen en plaatsen die het nog niet hebben gehoord. Wie deze "
                   "gave heeft, is nieuwsgierig naar andere volken, leert met plezier een nieuwe "
                   "taal en past zich gemakkelijk aan gewoonten en leefomstandigheden aan die "
                   "anders zijn dan thuis.\r\r"
                   "Zo iemand voelt zich persoonlijk aangesproken door de opdracht van Jezus om "
                   "alle volken tot Zijn leerlingen te maken (Matteüs 28:19). Deze gave herinnert "
                   "de gemeente eraan dat zij er niet alleen voor zichzelf is. Ook wie niet naar "
                   "het buitenland gaat, kan met deze gave een brug slaan naar migranten en mensen "
                   "uit een andere cultuur.\r\r"),
    // 11 Evangelisatie
    QStringLiteral("Evangelisatie is de gave om mensen die Jezus Christus nog niet kennen het "
                   "evangelie zo te vertellen dat zij het begrijpen en erdoor geraakt worden. "
                   "Wie deze gave heeft, raakt gemakkelijk in gesprek over het geloof, vertelt "
                   "eenvoudig en eerlijk wat Christus voor hem of haar betekent en merkt dat "
                   "mensen daardoor over Hem gaan nadenken.\r\r"
                   "Iedere christen is geroepen om een getuige te zijn, maar sommigen geeft God "
                   "daarvoor een bijzondere gave. Zij houden de aandacht van de gemeente gericht "
                   "op wie nog buiten staat, en helpen anderen om zonder schroom over hun geloof "
                   "te spreken. "),
    // 12 Gastvrijheid
    QStringLiteral("Gastvrijheid is de gave om mensen welkom te heten in je huis en aan je "
                   "tafel, zodat zij zich thuis voelen. Wie deze gave heeft, nodigt graag mensen "
                   "uit, ook onverwacht of voor langere tijd, en maakt van een maaltijd een plaats "
                   "van ontmoeting en van een logeerplek een plaats van rust.\r\r"
                   "De Bijbel vraagt alle gelovigen om gastvrij te zijn (1 Petrus 4:9) en geeft "
                   "er voorbeelden van: Abraham ontving vreemdelingen (Genesis 18) en de eerste "
                   "christenen aten thuis samen (Handelingen 2:46). In de gemeente helpt deze "
                   "gave nieuwkomers, alleenstaanden en mensen uit andere culturen om erbij te "
                   "horen. Zo wordt het eigen huis een verlengstuk van de gemeente.\r\r"),
    // 13 Geloof
    QStringLiteral("Geloof als bijzondere gave is een sterk en blijvend vertrouwen dat God Zijn "
                   "beloften nakomt, ook als de omstandigheden het tegendeel lijken te zeggen. "
                   "Iedere christen leeft uit geloof, maar wie deze gave heeft, ziet soms al voor "
                   "zich wat God gaat doen terwijl anderen nog twijfelen, en durft daarop te "
                   "bouwen.\r\r"
                   "In de gemeente geeft deze gave moed om stappen te zetten die menselijk gezien "
                   "te groot lijken: een nieuw werk beginnen, volhouden in tegenslag, bidden om "
                   "wat onmogelijk lijkt. Wie deze gave heeft, steekt anderen aan met zijn of haar "
                   "vertrouwen. Hebreeën 11 noemt vele voorbeelden van zulk geloof.\r\r"),
    // 14 Leiderschap
    QStringLiteral("Leiderschap is de gave om een groep mensen richting te geven en hen samen naar "
                   "een gemeenschappelijk doel te leiden. Wie deze gave heeft, ziet waar het "
                   "naartoe moet, kan dat zo verwoorden dat anderen enthousiast worden, en wordt "
                   "gehoord en gevolgd, niet door dwang maar door vertrouwen.\r\r"
                   "Christelijk leiderschap is dienend leiderschap, naar het voorbeeld van Jezus, "
                   "die zei dat wie de eerste wil zijn, de dienaar van allen moet zijn (Marcus "
                   "10:43-45). In de gemeente is deze gave nodig in het bestuur, in werkgroepen en "
                   "in projecten. Een goede leider neemt verantwoordelijkheid, durft beslissingen "
                   "te nemen en geeft anderen de ruimte om hun gaven te gebruiken.\r\r"),
    // 15 Wijsheid
    QStringLiteral("Wijsheid is de gave om een situatie in haar geheel te overzien, de kern van "
                   "een probleem te herkennen en een weg te wijzen die goed is voor mensen en "
                   "trouw aan God. Wie deze gave heeft, denkt na over de gevolgen van een "
                   "beslissing op langere termijn, weegt belangen zorgvuldig af en geeft raad "
                   "die achteraf vaak juist blijkt.\r\r"
                   "In de gemeente komen mensen naar zo iemand toe als zij voor een moeilijke "
                   "keuze staan. Bij conflicten en lastige besluiten helpt deze gave om niet "
                   "overhaast te handelen. Wijsheid is meer dan slimheid: zij begint met ontzag "
                   "voor God (Spreuken 9:10) en komt van boven (Jakobus 3:17). Sommige kerken "
                   "zien in het ‘woord van wijsheid’ (1 Korintiërs 12:8) ook een inzicht dat de "
                   "Geest in een bepaalde situatie geeft.\r\r"),
    // 16 Apostel
    QStringLiteral("De gave van apostel is de gave om verantwoordelijkheid te dragen voor meerdere "
                   "groepen gelovigen, nieuwe gemeenten te stichten en die met bezoeken en raad te "
                   "blijven steunen. Wie deze gave heeft, is een pionier die het evangelie naar "
                   "nieuwe plaatsen brengt, leiders toerust en jonge gemeenten helpt zelfstandig "
                   "te worden, zoals Paulus op zijn reizen deed.\r\r"
                   "Hierover bestaan verschillende opvattingen. Sommige kerken gebruiken het woord "
                   "apostel alleen voor de twaalf apostelen en Paulus, die als eerste getuigen een "
                   "unieke plaats hebben; andere zien een apostolische gave ook vandaag in "
                   "gemeentestichters, zendingspioniers en mensen die een netwerk van gemeenten "
                   "begeleiden.\r\r"),
    // 17 Celibaat
    QStringLiteral("Celibaat als gave is het vermogen om ongetrouwd te leven en daarin tevreden en "
                   "vrij te zijn, zonder voortdurende innerlijke strijd. Jezus en Paulus "
                   "spreken erover als een gave die niet iedereen ontvangt (Matteüs 19:11-12; 1 "
                   "Korintiërs 7:7). Wie deze gave heeft, ervaart het niet als een gemis dat hij "
                   "of zij ongetrouwd is, maar als ruimte om zich onverdeeld aan God en anderen te "
                   "wijden.\r\r"
                   "In sommige kerken is het celibaat verbonden met het priesterschap of het "
                   "kloosterleven; hier gaat het om de persoonlijke gave, die in elke kerk kan "
                   "voorkomen. Huwelijk en ongetrouwd leven zijn allebei een roeping van God. In "
                   "de gemeente kunnen mensen met deze gave tijd en aandacht geven waar dat voor "
                   "een gezin moeilijk is. Voor wie getrouwd is, is een score voor deze gave geen "
                   "oordeel over het huwelijk: zij laat zien hoe iemand een leven zonder partner "
                   "ziet en heeft ervaren.\r\r"),
    // 18 Voorbede
    QStringLiteral("Voorbede is de gave om veel, vaak en met volharding voor anderen te bidden. "
                   "Iedere christen is geroepen om te bidden, maar wie deze gave heeft, maakt er "
                   "een groot deel van zijn of haar leven van: neemt er de tijd voor, houdt bij "
                   "voor wie en waarvoor hij of zij bidt, blijft bidden als het antwoord uitblijft "
                   "en ervaart dat God gebed verhoort.\r\r"
                   "In de gemeente zijn voorbidders een verborgen kracht. Zij dragen de leiders "
                   "van de kerk, zieken, zendelingen en de wereld in gebed, vaak zonder dat iemand "
                   "het weet. Gebedsgroepen en gebedsketens leven van hun trouw. "),
    // 19 Martelaarschap
    QStringLiteral("De gave van martelaarschap is de bereidheid om voor het geloof in Christus "
                   "te lijden, tot gevangenschap of zelfs de dood toe, en daarin trouw te "
                   "blijven, gedragen door Gods vrede. Paulus noemt het prijsgeven van het eigen "
                   "lichaam en voegt eraan toe dat zelfs dat zonder liefde niets betekent (1 "
                   "Korintiërs 13:3). In alle eeuwen zijn christenen om hun geloof gestorven.\r\r"
                   "Niet alle kerken spreken van martelaarschap als een aparte gave, maar voor "
                   "iedere christen geldt dat trouw aan Christus iets kan kosten. Wie deze "
                   "bereidheid sterk ervaart, laat zich niet afschrikken door spot, uitsluiting "
                   "of gevaar. Zo iemand zoekt het lijden niet op, maar ontloopt het ook niet. "
                   "Deze gave verbindt de gemeente met vervolgde christenen elders en herinnert "
                   "haar eraan wat navolging van Christus kan vragen.\r\r"),
    // 20 Dienen
    QStringLiteral("Dienen is de gave om praktisch en eenvoudig werk te doen waarmee de gemeente "
                   "en haar leden geholpen zijn, zonder daar aandacht voor te vragen. Wie deze "
                   "gave heeft, ziet wat er moet gebeuren, pakt het op en doet ook het "
                   "eenvoudigste werk graag: koffie zetten, de zaal klaarzetten, iets repareren of "
                   "een maaltijd rondbrengen.\r\r"
                   "Dit werk blijft vaak onzichtbaar, maar zonder mensen die zo dienen zou in de "
                   "gemeente veel stilvallen. Jezus gaf zelf het voorbeeld door de voeten van Zijn "
                   "leerlingen te wassen (Johannes 13:14-15). Deze gave herinnert de hele gemeente "
                   "eraan dat iedere christen geroepen is om te dienen.\r\r"),
};

// These texts contain no paragraph breaks and end without one, unlike most of the descriptions
// above, because they come last when the two are shown together. For gift 11 the description ends
// in "te spreken. " with a space, so this text follows on the same line as "te spreken. Bij
// Bijbelvertaalwerk"; gift 18 joins in the same way. Such an entry must not start with a space or
// a break of its own, or the gap doubles. Within an entry the compiler joins the quoted pieces as
// they stand, so the space at the end of a piece is what keeps two words apart.
const std::array<QString, GiftCount> GiftFieldDescriptions = {
    // 1 Profetie
    QStringLiteral("In een vertaalproject helpt deze gave om eerlijk te blijven: wie haar heeft, "
                   "durft te zeggen wanneer een vertaling de grondtekst afzwakt of een lastig vers "
                   "ontwijkt. In kerken die de Bijbel net in hun eigen taal ontvangen, spoort zo "
                   "iemand aan om het Woord niet alleen te lezen maar ook te doen, en benoemt hij "
                   "of zij met respect voor de cultuur wat in het leven van de gemeenschap met het "
                   "evangelie botst."),
    // 2 Herderschap
    QStringLiteral("Een vertaalteam leeft vaak ver van familie, onder druk en in een vreemde "
                   "cultuur. Wie de gave van herderschap heeft, ziet om naar collega's en hun "
                   "gezinnen, luistert naar hun zorgen en bidt met hen, zodat zij het werk kunnen "
                   "volhouden. Ook de jonge kerken die met de nieuwe vertaling gaan werken, hebben "
                   "deze gave nodig: nieuwe gelovigen willen begeleid worden, en plaatselijke "
                   "leiders moeten worden toegerust om zelf voor hun gemeente te zorgen."),
    // 3 Onderwijs
    QStringLiteral("Bij Bijbelvertaalwerk is deze gave op veel plaatsen nodig. Wie kan "
                   "onderwijzen, geeft moedertaalsprekers training in het uitleggen van de "
                   "grondtekst en in de beginselen van het vertalen, schrijft inleidingen en "
                   "voetnoten en maakt Bijbelstudiemateriaal in de eigen taal. In "
                   "alfabetiseringsklassen leert zo iemand volwassenen en kinderen lezen en "
                   "schrijven, zodat de nieuwe vertaling ook werkelijk gelezen en begrepen wordt."),
    // 4 Organisatie
    QStringLiteral("Een vertaalproject loopt vaak vele jaren en brengt vertalers, consulenten, "
                   "kerken, gevers en overheden samen. De gave van organisatie is onmisbaar om "
                   "werkbezoeken en vertaalworkshops te plannen, visa, vervoer en budgetten te "
                   "regelen, de voortgang per Bijbelboek bij te houden en het drukken en "
                   "verspreiden voor te bereiden. Wie de zaken zo regelt, geeft vertalers de "
                   "ruimte om zich op de tekst te concentreren."),
    // 5 Kennis
    QStringLiteral("Bij het vertalen van de Bijbel is grondige Bijbelkennis van groot belang. "
                   "Wie deze gave heeft, controleert of een vertaald vers klopt met de "
                   "grondtekst en met andere gedeelten, bewaakt dat belangrijke begrippen zo "
                   "consequent worden vertaald als de context toelaat en helpt bij "
                   "woordenlijsten, kruisverwijzingen en inleidingen. Ook kerken die net de "
                   "Bijbel in hun taal ontvangen, hebben mensen nodig die hen wegwijs maken in "
                   "het geheel van de Schrift."),
    // 6 Bemoediging
    QStringLiteral("Vertaalwerk duurt lang en is soms eenzaam; ontmoediging ligt op de loer als "
                   "het werk vertraging oploopt of de gezondheid tegenvalt. Wie bemoedigt, houdt "
                   "de moed erin bij collega's en moedertaalsprekers, viert met hen elke afgeronde "
                   "stap en blijft vanuit het thuisland trouw berichten sturen. Ook mensen die net "
                   "hebben leren lezen, hebben aanmoediging nodig om in hun eigen taal te blijven "
                   "lezen."),
    // 7 Geven
    QStringLiteral("Bijbelvertaalwerk wordt grotendeels gedragen door giften. Wie deze gave "
                   "heeft, kan een vertaalproject of een vertaler jarenlang trouw steunen, "
                   "bijdragen aan het drukken van bijbels, aan geluidsopnamen en "
                   "alfabetiseringsmateriaal, of helpen om de Bijbel betaalbaar te maken voor "
                   "arme lezers. Ook ter plaatse is de gave zichtbaar: in het delen van tijd, "
                   "kennis en middelen met plaatselijke collega's, als gelijken."),
    // 8 Helpen
    QStringLiteral("Een vertaalteam heeft mensen nodig die vertalers en consulenten vrijmaken voor "
                   "hun eigenlijke werk: administratie, het invoeren en nalezen van teksten, "
                   "computerbeheer, boekhouding of onderwijs aan de kinderen van teamleden. Wie "
                   "graag helpt, kan zo het hele project vooruithelpen. Ook plaatselijke vertalers "
                   "en alfabetiseringsleraren worden gesterkt door iemand die naast hen staat en "
                   "doet wat nodig is."),
    // 9 Barmhartigheid
    QStringLiteral("Veel gemeenschappen die een Bijbelvertaling krijgen, kennen armoede, ziekte, "
                   "geweld of uitsluiting. Wie barmhartig is, ziet de nood achter de taal: een "
                   "zieke moedertaalspreker, een gezin dat een kind verliest, een minderheid die "
                   "zich niet gehoord voelt. Door er te zijn, te luisteren en waar mogelijk "
                   "praktisch te helpen, maakt deze gave het evangelie dat vertaald wordt "
                   "zichtbaar in het dagelijks leven."),
    // 10 Zending
    QStringLiteral("Bijbelvertaalwerk is zendingswerk bij uitstek. Vaak leiden moedertaalsprekers "
                   "nu zelf het vertaalwerk, en wie uit een ander volk of land komt, werkt naast "
                   "hen. Wie deze gave heeft, is bereid daarvoor jarenlang te midden van een volk "
                   "te wonen, de taal tot in de fijne nuances te leren en de manier van denken te "
                   "begrijpen. Zo iemand raakt thuis in de cultuur, helpt de klanken en de "
                   "grammatica van een nog ongeschreven taal vast te leggen en brengt zo het "
                   "evangelie in de taal van het hart, vaak in gebieden waar nog nauwelijks kerken "
                   "zijn."),
    // 11 Evangelisatie
    QStringLiteral("Bij Bijbelvertaalwerk komt deze gave tot haar recht wanneer het vertaalde "
                   "Woord de mensen bereikt. Wie evangeliseert, gebruikt de eerste vertaalde "
                   "gedeelten, zoals een evangelie of geluidsopnamen in de eigen taal, om met "
                   "mensen in gesprek te gaan, en leert plaatselijke christenen hun volksgenoten "
                   "te vertellen wat zij gelezen hebben. Zo wordt de vertaling niet alleen "
                   "gedrukt, maar ook doorverteld."),
    // 12 Gastvrijheid
    QStringLiteral("Vertaalteams krijgen veel bezoek: consulenten, moedertaalsprekers uit "
                   "afgelegen dorpen, collega's op doorreis, gasten van kerken en overheden. Wie "
                   "gastvrij is, zorgt dat zij zich welkom voelen en schept met een gedeelde "
                   "maaltijd vertrouwen tussen mensen van verschillende culturen. In veel "
                   "samenlevingen is gastvrijheid de sleutel tot relaties; wie de plaatselijke "
                   "gewoonten van gastheer en gast leert, opent deuren voor het werk."),
    // 13 Geloof
    QStringLiteral("Een Bijbelvertaling vraagt vaak vele jaren, en onderweg zijn er tegenslagen: "
                   "politieke onrust, ziekte, geldgebrek of medewerkers die afhaken. Wie de gave "
                   "van geloof heeft, blijft erop vertrouwen dat God Zijn Woord in deze taal wil "
                   "laten klinken, en houdt het team staande wanneer het einde nog ver weg "
                   "lijkt. Zo iemand durft te beginnen in een taalgebied zonder kerk, in de "
                   "verwachting dat God daar een gemeente zal bouwen."),
    // 14 Leiderschap
    QStringLiteral("Een vertaalproject heeft leiders nodig die buitenlandse en plaatselijke "
                   "medewerkers rond één doel samenbrengen. Wie deze gave heeft, kan een project "
                   "leiden, overleg voeren met kerkleiders en overheden en beslissingen nemen die "
                   "door allen worden gedragen. Goed leiderschap draagt de verantwoordelijkheid op "
                   "tijd over aan plaatselijke leiders, zodat het werk doorgaat als de "
                   "buitenlandse medewerkers vertrekken."),
    // 15 Wijsheid
    QStringLiteral("In een ander land en een andere cultuur kunnen goedbedoelde beslissingen "
                   "verdeeldheid zaaien of afhankelijkheid scheppen. Wie de gave van wijsheid "
                   "heeft, helpt het team en de plaatselijke kerken bij keuzes over bijvoorbeeld "
                   "de spelling, het dialect waarin vertaald wordt, de samenwerking tussen kerken "
                   "of de omgang met geld. Zo iemand overziet de gevolgen vooraf en zoekt een weg "
                   "die de eenheid bewaart."),
    // 16 Apostel
    QStringLiteral("Waar een Bijbelvertaling verschijnt, ontstaan vaak nieuwe gemeenten of groeien "
                   "bestaande kerken snel. Wie de apostolische gave heeft, helpt zulke gemeenten "
                   "op te bouwen, reist van dorp naar dorp om leiders toe te rusten en brengt "
                   "kerken van verschillende achtergronden samen rond de nieuwe vertaling. Ook bij "
                   "het beginnen en begeleiden van vertaalprojecten in vele taalgebieden tegelijk "
                   "komt deze gave van pas."),
    // 17 Celibaat
    QStringLiteral("Veel vertaalwerk gebeurt op plaatsen die moeilijk bereikbaar of onveilig "
                   "zijn, of vraagt veel en lang reizen. Wie ongetrouwd is en daar vrede mee "
                   "heeft, kan soms gaan waar dat voor een gezin moeilijk is, en kan veel tijd "
                   "geven aan taalstudie, vertaalwerk en vriendschappen met plaatselijke mensen. "
                   "In culturen waar ongetrouwd blijven ongewoon is, getuigt zo iemand ook door "
                   "een leven dat tevreden en zinvol is."),
    // 18 Voorbede
    QStringLiteral("Vertaalwerk is geestelijk werk, en vertalers ervaren vaak hoe nodig gebed is. "
                   "Wie de gave van voorbede heeft, kan vanuit het eigen land een vertaalproject, "
                   "een vertaler of een taalgroep jarenlang in gebed dragen, met behulp van "
                   "gebedsbrieven en nieuws uit het veld. Ook ter plaatse is voorbede onmisbaar: "
                   "samen met plaatselijke christenen bidden voor het team, voor de vertaling en "
                   "voor het volk dat haar zal lezen."),
    // 19 Martelaarschap
    QStringLiteral("Bijbelvertalers werken soms in gebieden waar christenen vervolgd worden of "
                   "waar oorlog en onrust heersen. Wie deze bereidheid heeft, laat zich door "
                   "gevaar niet weerhouden het werk voort te zetten, maar handelt wel verstandig "
                   "en in overleg. Ook plaatselijke vertalers en lezers lopen soms gevaar omdat "
                   "zij met de Bijbel werken; wie deze gave heeft, staat naast hen, draagt hen "
                   "in gebed en bemoedigt hen om trouw te blijven."),
    // 20 Dienen
    QStringLiteral("Een vertaalteam in het buitenland is afhankelijk van vele praktische handen: "
                   "het onderhoud van huizen, auto's en aggregaten, boodschappen en vervoer, koken "
                   "tijdens een workshop, het inpakken en verspreiden van gedrukte "
                   "Bijbelgedeelten. Wie de gave van dienen heeft, neemt zulke taken trouw op zich "
                   "en maakt zo het vertaalwerk mogelijk. In plaatselijke kerken bouwt dit dienen "
                   "bruggen van vertrouwen."),
};

// Both parameters are plain ints, so a call with the two numbers swapped compiles and returns a
// well-formed key for something else: (3, 12) gives "SQ3_12" and (12, 3) gives "SQ12_03". The
// order in the key also differs from the order of the statement table, which runs gift by gift, so
// a key cannot be read as a table index. The key depends on the numbers alone: rewording a
// statement leaves its key as it was, while moving a statement to another place does not carry its
// key along.
QString QuestionKey(int k, int g)
{
    // The underscore and the padding keep the two numbers apart. Run together without either, (1,
    // 11) and (11, 1) would both become "SQ111"; as written they become "SQ1_11" and "SQ11_01".
    // The first number is not padded and the second has at least two digits, so 7 is written as
    // "7" in front and as "07" behind. The format reads its arguments by position, so the order k,
    // g here has to match the order of the two fields.
    return QString::asprintf("SQ%d_%02d", k, g);
}

// The number goes into the key unchanged: nothing is added to turn an index into a count from 1 or
// the other way round, and no range is checked against GiftCount. Caller and key names therefore
// have to agree on where counting starts. With 0 the result is "SGift00", and with 21 it is
// "SGift21", though the name table has twenty entries; neither call fails here, so a wrong number
// shows up only where the key is used.
QString GiftNameKey(int g)
{
    // Two digits are a minimum width, filled with a zero in front: 7 gives "SGift07" and 12 gives
    // "SGift12". This makes keys up to 99 equally long, so sorting them as text also sorts them by
    // number; unpadded, "SGift12" would come before "SGift7". A number of three digits is written
    // in full, not cut. The spelling has to match the stored key names to the letter, including
    // the zero.
    return QString::asprintf("SGift%02d", g);
}

// Takes the gift's number in the same form as GiftNameKey, so one number yields the keys of both
// the name and the description: 7 gives "SGift07" and "SGiftHint07". The word between the prefix
// and the digits is what tells the two apart. The result is a key and not the description itself,
// so the paragraph breaks, and the running on of gifts 11 and 18, belong to the text and have no
// part in it.
QString GiftDescriptionKey(int g)
{
    // This format is also the beginning of the one in GiftFieldDescriptionKey, which repeats it
    // and adds a suffix. The two literals are written out separately, so a change to the prefix or
    // the digit width here has to be made there as well, or the two keys of one gift no longer
    // share their stem. Each call builds a new QString that the caller owns, and nothing is kept
    // between calls.
    return QString::asprintf("SGiftHint%02d", g);
}

// The key is that of the gift's description with "_1" behind it: for gift 7, "SGiftHint07" becomes
// "SGiftHint07_1". Since the shorter key is a prefix of the longer one, code that looks for keys
// has to compare the whole string; a test for the beginning "SGiftHint07" alone would match both
// texts. Passing the same g to both functions is what keeps a description and the field
// description shown after it on the same gift.
QString GiftFieldDescriptionKey(int g)
{
    // The 1 at the end is fixed text and not a second number: it stays the same for every g, so 12
    // gives "SGiftHint12_1" and 1 gives "SGiftHint01_1". It also does not follow the form of
    // QuestionKey, where the digits behind the underscore are the padded g. Here g stands in front
    // of the underscore, and padding the suffix to "_01" would produce a different key.
    return QString::asprintf("SGiftHint%02d_1", g);
}
