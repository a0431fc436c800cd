// A privacy keyword list as a Dutch care organisation keeps it: 500 lines of words and phrases,
// with the accented letters Dutch writes (é, ë, ï, ö, ü, è, ç, ó) and abbreviations in capitals.
#pragma once

#include <string>
#include <string_view>

#include "core/string_arrays.h"

namespace brevado::bench {

// Each line is one keyword or phrase. The raw literal begins at the first word and ends at the
// last, so Explode on "\n" yields no empty entry, and DutchKeywordPattern produces no empty
// alternative such as "a||b" or a trailing "|". A phrase keeps its spaces, so "mobiel nummer"
// stays one alternative. No line holds a "|" itself, which would split it in the joined pattern.
// DutchProse and DutchCsv split this same text to plant words, so each planted word is a whole
// line of the list.
inline constexpr std::string_view DutchKeywordList = R"(burgerservicenummer
BSN
sofinummer
geboortedatum
geboorteplaats
geboorteland
nationaliteit
identiteitsbewijs
identiteitskaart
paspoort
paspoortnummer
rijbewijs
rijbewijsnummer
verblijfsvergunning
vreemdelingennummer
meisjesnaam
voorletters
geslacht
woonadres
postadres
postcode
huisnummer
woonplaats
telefoonnummer
mobiel nummer
e-mailadres
privé
privéadres
privénummer
privégegevens
persoonsgegevens
bijzondere persoonsgegevens
IBAN
rekeningnummer
bankrekening
salaris
inkomen
belastingaangifte
toeslagen
huurtoeslag
zorgtoeslag
kinderbijslag
uitkering
bijstand
schulden
schuldsanering
schuldhulpverlening
bewindvoering
bewindvoerder
curatele
curator
mentorschap
voogdij
voogd
pleegouder
pleeggezin
pleegzorg
adoptie
echtscheiding
ouderlijk gezag
omgangsregeling
patiënt
patiënte
patiënten
patiëntdossier
patiëntnummer
patiëntgegevens
patiëntenportaal
cliënt
cliënte
cliënten
cliëntdossier
cliëntnummer
cliëntgegevens
medisch dossier
medische gegevens
medisch geheim
beroepsgeheim
diagnose
diagnoses
differentiaaldiagnose
behandeling
behandelplan
behandelaar
huisarts
huisartsenpost
specialist
ziekenhuis
ziekenhuisopname
opname
heropname
ontslag
ontslagbrief
verwijzing
verwijsbrief
consult
spreekuur
polikliniek
spoedeisende hulp
ambulance
intensive care
operatie
operaties
geopereerd
narcose
anesthesie
anesthesioloog
chirurg
chirurgie
orthopedie
cardiologie
cardioloog
hartinfarct
hartfalen
ritmestoornis
pacemaker
bloeddruk
hypertensie
cholesterol
diabetes
suikerziekte
insuline
nierfalen
dialyse
transplantatie
orgaandonatie
donorcodicil
longziekte
astma
COPD
longontsteking
tuberculose
griep
coronavirus
covid-19
coronatest
vaccinatie
vaccinaties
inenting
allergie
allergieën
eczeem
psoriasis
reuma
artrose
osteoporose
fractuur
hernia
migraine
epilepsie
parkinson
alzheimer
dementie
beroerte
herseninfarct
hersenbloeding
hersenletsel
multiple sclerose
kanker
tumor
tumoren
uitzaaiingen
oncologie
oncoloog
chemotherapie
chemokuur
radiotherapie
bestraling
immunotherapie
borstkanker
longkanker
darmkanker
prostaatkanker
huidkanker
melanoom
leukemie
lymfoom
biopsie
pathologie
MRI-scan
CT-scan
röntgen
röntgenfoto
echografie
endoscopie
coloscopie
laboratorium
bloedonderzoek
bloeduitslag
uitslag
uitslagen
urineonderzoek
bloedgroep
hemoglobine
medicatie
medicatieoverzicht
medicijnen
medicijngebruik
recept
herhaalrecept
apotheek
apotheker
antibiotica
antidepressiva
pijnstillers
opiaten
morfine
methadon
slaapmiddelen
antipsychotica
lithium
psychiater
psychiatrie
psycholoog
psychologe
psychotherapie
therapie
therapieën
therapeut
GGZ
depressie
depressief
burn-out
angststoornis
paniekaanval
PTSS
trauma
psychose
schizofrenie
bipolaire stoornis
borderline
persoonlijkheidsstoornis
eetstoornis
anorexia
boulimia
ADHD
autisme
suïcide
suïcidaal
zelfmoord
zelfmoordpoging
zelfbeschadiging
verslaving
verslavingszorg
alcoholisme
alcoholgebruik
drugsgebruik
cannabis
cocaïne
heroïne
gokverslaving
afkickkliniek
crisisopname
gedwongen opname
inbewaringstelling
zorgmachtiging
crisismaatregel
zwangerschap
zwanger
zwangerschapsafbreking
abortus
miskraam
bevalling
keizersnede
IVF
vruchtbaarheid
onvruchtbaarheid
anticonceptie
SOA
chlamydia
gonorroe
syfilis
HIV
aids
hepatitis
seksualiteit
seksuele geaardheid
seksuele oriëntatie
transgender
geslachtsverandering
jeugdzorg
jeugdbescherming
ondertoezichtstelling
uithuisplaatsing
kindermishandeling
huiselijk geweld
Veilig Thuis
mishandeling
misbruik
seksueel misbruik
verkrachting
aangifte
strafblad
justitie
reclassering
detentie
gevangenis
veroordeling
proces-verbaal
rechtbank
advocaat
arbeidsongeschiktheid
arbeidsongeschikt
ziekteverzuim
ziekmelding
bedrijfsarts
re-integratie
reïntegratie
WIA
Wajong
UWV
loonbeslag
religie
geloofsovertuiging
moslim
islamitisch
joods
jodendom
judaïsme
hindoeïsme
boeddhisme
atheïsme
katholiek
protestants
vakbond
vakbondslidmaatschap
politieke voorkeur
etnische afkomst
biometrische gegevens
vingerafdruk
gezichtsherkenning
DNA
DNA-profiel
genetisch onderzoek
erfelijkheidsonderzoek
erfelijke aandoening
euthanasie
palliatief
palliatieve zorg
terminaal
hospice
reanimatie
niet reanimeren
gereanimeerd
overlijden
overleden
overlijdensakte
obductie
nabestaanden
testament
coördinator
coördinatie
zorgcoördinatie
geïnformeerd
geïndiceerd
indicatie
indicatiestelling
geëvalueerd
geïsoleerd
geïnfecteerd
geïnjecteerd
infectie
infecties
besmetting
quarantaine
isolatie
financiële gegevens
financiële problemen
officiële documenten
essentiële gegevens
hygiëne
bacteriën
knieën
ideeën
naïef
cafeïne
proteïne
coöperatie
reünie
crème
carrière
scène
café
één
vóór
cliché
façade
reçu
überhaupt
ergotherapie
fysiotherapie
fysiotherapeut
logopedie
logopedist
diëtist
diëtiste
podotherapeut
tandarts
mondhygiënist
orthodontist
oogarts
opticien
audicien
gehoorapparaat
slechthorend
doof
blind
slechtziend
rolstoel
rollator
thuiszorg
wijkverpleging
wijkverpleegkundige
verpleeghuis
verzorgingshuis
mantelzorg
mantelzorger
dagbesteding
logeeropvang
zorgindicatie
persoonsgebonden budget
Wmo
Wlz
zorgverzekeraar
zorgverzekering
polisnummer
aanvullende verzekering
eigen risico
declaratie
zorgkosten
nota
factuur
betalingsachterstand
incasso
deurwaarder
beslaglegging
huurachterstand
ontruiming
dakloos
daklozenopvang
vrouwenopvang
asielzoeker
vluchteling
statushouder
inburgering
verblijfsstatus
ongedocumenteerd
tolk
tolkentelefoon
laaggeletterd
verstandelijke beperking
lichamelijke beperking
handicap
gehandicapt
invalide
chronisch ziek
ziektegeschiedenis
anamnese
voorgeschiedenis
familieanamnese
lichamelijk onderzoek
bloedprik
prikpost
trombosedienst
antistolling
bloedverdunners
pacemakercontrole
hartkatheterisatie
dotterbehandeling
bypassoperatie
stent
beademing
zuurstof
sonde
katheter
stoma
incontinentie
decubitus
wondzorg
valpreventie
ondervoeding
obesitas
overgewicht
maagverkleining
bariatrie
schildklier
hormonen
hormoontherapie
menopauze
overgang
prostaat
urologie
gynaecologie
gynaecoloog
verloskundige
kraamzorg
consultatiebureau
jeugdarts
jeugdverpleegkundige
schoolarts)";

// As LoadSettings makes the pattern: the lines trimmed and joined with "|".
inline std::string DutchKeywordPattern() { return Implode("|", Explode("\n", DutchKeywordList)); }

}  // namespace brevado::bench
