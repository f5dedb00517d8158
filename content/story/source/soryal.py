"""SORYAL, the ranger: first person, past tense, a warden's report; plain words, weather, old sayings."""

from story import node, choice, layer, particles, music, sfx, dead

C = "Soryal"

node("n0098", C, "backs/soryal_hut",
     layers=[layer("layers/flats/hut_lamp"), particles("wind"), particles("dust")],
     sound=[music("music/soryal_theme", 30, 40),
            sfx(["sfx/weather/wind", "sfx/animals/heron", "sfx/wood/creak"], 2, 15, 35, 2500, True)],
     eng="""I left the warden's hut at dusk on the fortieth day, with my bow, a coil of rope, three days
     of bread and my father's salt-staff. The wind was from the west, off the flats, and it smelled wrong:
     not of brine but of wet stone, like a cellar. Wardens have a saying: the salt tells you everything if
     you walk slow enough. I meant to walk slow. The Pale comes off the flats each night, and no warden
     has gone out to see where it is born, because the last three who tried came back without their
     names. I had decided I would be the fourth. Three ways lay open before me in the failing light.""",
     ita="""Lasciai il capanno dei guardiani al tramonto del quarantesimo giorno, con l'arco, un rotolo
     di corda, pane per tre giorni e il bastone da sale di mio padre. Il vento veniva da ovest, dalle
     piane, e aveva un odore sbagliato: non di salmastro ma di pietra bagnata, come una cantina. Noi
     guardiani abbiamo un detto: il sale ti dice tutto, se cammini abbastanza piano. Io intendevo
     camminare piano. Il Pallore sale dalle piane ogni notte, e nessun guardiano è andato a vedere dove
     nasce, perché gli ultimi tre che ci hanno provato sono tornati senza il loro nome. Avevo deciso che
     sarei stata la quarta. Tre strade si aprivano davanti a me nella luce che calava.""",
     choices=[
         choice("n0100", "walk", "Take the heron's path, the old stone way across the flats.",
                "Prendi il sentiero dell'airone, l'antica via di pietra attraverso le piane."),
         choice("n0101", "bow", "Follow the tracks of the white stag that passed at noon.",
                "Segui le orme del cervo bianco passato a mezzogiorno."),
         choice("n0102", "oath", "Go first to the Cairn of Tides, where wardens swear their oath.",
                "Va' prima al Tumulo delle Maree, dove i guardiani prestano giuramento."),
     ])

node("n0102", C, "backs/soryal_cairn",
     layers=[layer("layers/flats/cairn_stones"), particles("fog")],
     sound=[music("music/soryal_theme", 25, 35),
            sfx(["sfx/weather/wind", "sfx/salt/crunch"], 1, 20, 35, 1000, True)],
     eng="""The Cairn of Tides stands on a low rise a mile out, a heap of grey stones each carried there
     by a warden on the day of the oath. Mine is near the top; I carried it at fourteen and cried the
     whole way. The tide-marks are cut into the largest stone, though no tide has reached this place in a
     hundred years. I knelt. The custom is old and simple: a cut palm, a hand on the stone, the words.
     Some say the old tide-spirits still listen, and answer the faithful by letting them feel the firm
     ground under the crust. Others say that is a tale for apprentices. The fog was already gathering in
     the hollows.""",
     ita="""Il Tumulo delle Maree sorge su un lieve rialzo a un miglio dentro la piana: un cumulo di pietre
     grigie, ciascuna portata lì da un guardiano il giorno del giuramento. La mia è vicino alla cima; la
     portai a quattordici anni e piansi per tutta la strada. I segni delle maree sono incisi sulla pietra
     più grande, anche se da cent'anni nessuna marea arriva fin qui. Mi inginocchiai. L'usanza è antica e
     semplice: il palmo tagliato, la mano sulla pietra, le parole. Alcuni dicono che gli antichi spiriti
     della marea ascoltino ancora, e che rispondano ai fedeli facendo loro sentire il terreno saldo sotto
     la crosta. Altri dicono che è una favola per apprendisti. La nebbia si stava già raccogliendo negli
     avvallamenti.""",
     choices=[
         choice("n0113", "oath", "Cut your palm and renew the warden's oath.",
                "Tagliati il palmo e rinnova il giuramento della guardiana.", anim=1),
         choice("n0100", "walk", "There is no time for old customs. Take the heron's path.",
                "Non c'è tempo per le vecchie usanze. Prendi il sentiero dell'airone."),
     ])

node("n0113", C, "backs/soryal_cairn",
     layers=[layer("layers/flats/cairn_stones"), particles("sparkle"), particles("fog")],
     sound=[music("music/soryal_theme", 35, 45),
            sfx(["sfx/water/surf_memory"], 1, 20, 30, 1500, False)],
     trophy=19,
     eng="""I said the words with my bleeding hand flat on the cold stone: that I would walk the salt and
     keep it, that I would bring back the lost, that I would give what the flats asked. For a while there
     was nothing but my own breath. Then the stone grew damp under my palm, and I smelled the sea, the
     real sea, green and alive, as I had never smelled it in my life. It lasted a heartbeat. When I stood
     up, the crust under my boots felt different: I could tell, as surely as I could tell hot from cold,
     where it was firm and where the brine lay hungry beneath. My father had told me the truth.""",
     ita="""Pronunciai le parole con la mano sanguinante premuta sulla pietra fredda: che avrei percorso
     il sale e l'avrei custodito, che avrei riportato indietro i perduti, che avrei dato ciò che le piane
     avessero chiesto. Per un po' non ci fu altro che il mio respiro. Poi la pietra si fece umida sotto il
     palmo, e sentii odore di mare, del mare vero, verde e vivo, come non l'avevo mai sentito in vita mia.
     Durò un battito. Quando mi alzai, la crosta sotto gli stivali mi parve diversa: sapevo dire, con la
     stessa certezza con cui distinguo il caldo dal freddo, dov'era salda e dove la salamoia affamata si
     nascondeva sotto. Mio padre mi aveva detto la verità.""",
     choices=[
         choice("n0100", "walk", "Go on to the heron's path.", "Prosegui verso il sentiero dell'airone."),
     ])

node("n0100", C, "backs/soryal_heron_path",
     layers=[layer("layers/flats/stones"), particles("fog")],
     sound=[music("music/soryal_theme", 25, 35),
            sfx(["sfx/salt/crunch", "sfx/choir/whisper", "sfx/weather/wind"], 2, 15, 35, 1500, True)],
     eng="""The heron's path is a line of flat stones sunk in the crust, each a long stride from the next,
     laid by wardens before the sea left. The herons used it when there were herons. In daylight you can
     see it; at night, in the Pale, you see one stone, then the next, then nothing. I walked it slowly.
     Halfway across, the fog thickened until I could not see my own feet, and I heard, far ahead,
     something like singing. To my left the white crust stretched smooth and flat, a straight line to the
     far side. Half an hour saved, perhaps. The path itself bent away to the right, into the fog.""",
     ita="""Il sentiero dell'airone è una fila di pietre piatte affondate nella crosta, ciascuna a un
     lungo passo dall'altra, posate dai guardiani prima che il mare se ne andasse. Gli aironi lo usavano,
     quando c'erano ancora gli aironi. Di giorno lo si vede; di notte, nel Pallore, si vede una pietra,
     poi la successiva, poi niente. Lo percorsi lentamente. A metà strada la nebbia si infittì finché non
     riuscii più a vedermi i piedi, e udii, lontano, davanti a me, qualcosa di simile a un canto. Alla
     mia sinistra la crosta bianca si stendeva liscia e piana, una linea dritta fino all'altra sponda.
     Mezz'ora risparmiata, forse. Il sentiero invece piegava a destra, dentro la nebbia.""",
     choices=[
         choice("n0103", "walk", "Keep to the stones, one at a time, even into the fog.",
                "Resta sulle pietre, una alla volta, anche dentro la nebbia."),
         choice("n0104", "run", "Cut straight across the smooth white crust.",
                "Taglia dritto sulla crosta bianca e liscia."),
         choice("n0103", "oath", "Trust the oath: feel for the firm salt and walk where it holds.",
                "Fidati del giuramento: cerca il sale saldo e cammina dove regge.",
                need="n0113", excl="1"),
     ])

node("n0104", C, "backs/soryal_flats",
     layers=[layer("layers/flats/sinkhole"), particles("fog")],
     sound=[music("music/death_toll", 40, 50, loop=False),
            sfx(["sfx/water/brine_bubble", "sfx/choir/drone"], 2, 30, 45, 0, True)],
     dead=dead(ostrel="n0099", ferrik="n0001"),
     eng="""The crust held for forty steps. I remember counting them and feeling clever. On the
     forty-first it gave, not with a crack but with a soft, tired sound, like someone sitting down on a
     bed, and I went through to the waist into brine as cold as iron. I threw my staff across the hole.
     It sank. I reached for the rope at my belt and my fingers would not close. The brine was thick and it
     pulled, patiently, and out of it, close to my ear, came the singing: a man's voice, tender, telling
     me I had walked far enough. Wardens have a saying for this too. The flats keep what they are
     given.""",
     ita="""La crosta resse per quaranta passi. Ricordo di averli contati e di essermi sentita furba. Al
     quarantunesimo cedette, non con uno schiocco ma con un suono morbido e stanco, come qualcuno che si
     siede su un letto, e sprofondai fino alla vita in una salamoia fredda come il ferro. Gettai il
     bastone di traverso sul buco. Affondò. Cercai la corda alla cintura e le dita non si chiusero. La
     salamoia era densa e tirava, con pazienza, e da essa, vicino al mio orecchio, veniva il canto: una
     voce d'uomo, tenera, che mi diceva che avevo camminato abbastanza. Noi guardiani abbiamo un detto
     anche per questo. Le piane tengono ciò che viene loro dato.""")

node("n0106", C, "backs/soryal_flats",
     layers=[layer("layers/flats/stag"), particles("fog"), particles("sparkle")],
     sound=[],
     eng="""Something took me by the collar and pulled. I came out of the brine like a cork from a bottle
     and lay on the salt, coughing, with my cheek against something warm. When I could see again, I saw
     a leg, white as chalk, ending in a cloven hoof. The white stag stood over me, breathing steam. Its
     coat was salt, crystal on crystal, and its antlers were the branching white of frost on a window. It
     had my collar in its teeth. It let go, looked at me for a long time with eyes as dark as wet slate,
     and walked away into the fog, slowly, looking back once. In my country that means follow.""",
     ita="""Qualcosa mi afferrò per il bavero e tirò. Uscii dalla salamoia come un tappo da una bottiglia
     e rimasi distesa sul sale, tossendo, con la guancia contro qualcosa di caldo. Quando riuscii di
     nuovo a vedere, scorsi una zampa, bianca come il gesso, che finiva in uno zoccolo fesso. Il cervo
     bianco stava
     sopra di me, sbuffando vapore. Il suo mantello era di sale, cristallo su cristallo, e le sue corna
     avevano il bianco ramificato della brina su un vetro. Mi teneva il bavero fra i denti. Lo lasciò, mi
     guardò a lungo con occhi scuri come ardesia bagnata e si allontanò nella nebbia, lentamente,
     voltandosi una volta. Dalle mie parti questo vuol dire: seguimi.""",
     choices=[
         choice("n0108", "walk", "Follow the stag.", "Segui il cervo."),
     ])

node("n0103", C, "backs/soryal_flats",
     layers=[layer("layers/flats/lighthouse_far"), particles("fog")],
     sound=[music("music/soryal_theme", 30, 40),
            sfx(["sfx/weather/wind", "sfx/animals/stag_breath"], 1, 15, 30, 3000, False)],
     trophy=16,
     eng="""I kept to the stones. When I could not see them I knelt and felt for them, and when I could
     not feel them I waited until the fog shifted. It took the whole of the first watch. Once, the singing
     came so close that I could have touched it, and I closed my eyes and said the names of the wardens
     who had gone before me until it drifted off. When I stepped onto the far bank, my legs were shaking
     and my boots were dry. Before me the flats opened into a wide grey bowl. To the north, a drowned
     lighthouse leaned out of the salt. To the south, a line of fresh white hoofprints led away into the
     dark.""",
     ita="""Rimasi sulle pietre. Quando non riuscivo a vederle mi inginocchiavo e le cercavo a tastoni, e
     quando non riuscivo a sentirle aspettavo che la nebbia si spostasse. Mi ci volle tutto il primo turno
     di guardia. Una volta il canto si avvicinò tanto che avrei potuto toccarlo, e io chiusi gli occhi e
     recitai i nomi dei guardiani che mi avevano preceduta finché non si allontanò. Quando misi piede
     sull'altra sponda, le gambe mi tremavano e gli stivali erano asciutti. Davanti a me le piane si
     aprivano in un'ampia conca grigia. A nord, un faro sommerso sporgeva inclinato dal sale. A sud, una
     fila di orme bianche e fresche si allontanava nel buio.""",
     choices=[
         choice("n0107", "walk", "Go north to the drowned lighthouse.", "Va' a nord, verso il faro sommerso."),
         choice("n0108", "bow", "Follow the fresh hoofprints south.", "Segui a sud le orme fresche."),
     ])

node("n0101", C, "backs/soryal_flats",
     layers=[layer("layers/flats/hoofprints"), particles("dust")],
     sound=[music("music/soryal_theme", 25, 35),
            sfx(["sfx/salt/crunch", "sfx/weather/wind"], 2, 15, 30, 1000, True)],
     eng="""The stag had passed at noon, when the salt is bright enough to blind, and its tracks were
     still sharp: a big animal, heavy in front, walking unhurried toward the west. I had seen it three
     times in my life, always far off, always at the edge of sight. My father said it was the last living
     thing on the flats that remembered the sea. I followed the prints as the light went and the Pale
     rose. They did not wander as an animal's do. They went straight, as if the stag knew I was behind it
     and wanted me to keep up. After an hour they turned toward a place where the crust looked smooth and
     wrong.""",
     ita="""Il cervo era passato a mezzogiorno, quando il sale è così luminoso da accecare, e le sue orme
     erano ancora nette: un animale grosso, pesante sul davanti, che camminava senza fretta verso ovest.
     L'avevo visto tre volte in vita mia, sempre lontano, sempre al limite dello sguardo. Mio padre diceva
     che era l'ultima cosa viva delle piane a ricordarsi del mare. Seguii le impronte mentre la luce se ne
     andava e il Pallore saliva. Non vagavano come quelle di un animale. Andavano dritte, come se il
     cervo sapesse che gli ero dietro e volesse che gli tenessi il passo. Dopo un'ora piegarono verso un
     punto in cui la crosta sembrava liscia e sbagliata.""",
     choices=[
         choice("n0108", "walk", "Trust the stag and follow where it stepped.",
                "Fidati del cervo e metti i piedi dove li ha messi lui."),
         choice("n0100", "walk", "Turn back and find the heron's path instead.",
                "Torna indietro e cerca piuttosto il sentiero dell'airone."),
     ])

node("n0108", C, "backs/soryal_stag_grave",
     layers=[layer("layers/flats/stag"), particles("sparkle"), particles("fog")],
     sound=[music("music/soryal_theme", 35, 45),
            sfx(["sfx/animals/stag_breath", "sfx/salt/crunch"], 2, 20, 35, 1000, False)],
     eng="""The stag led me to a ring of old stones on a rise above the fog, and there it lay down,
     folding its white legs like a tired dog. Between its forelegs lay a warden's staff, grey with age,
     and bones under the salt. I knew the staff: the mark of the Marren wardens, the first of us, from
     before the sea left. The stag looked at me, and I understood, the way you understand weather, that it
     had been his. That it was him, or what was left. Then it laid its head on the stones and went still,
     and crumbled, softly, into a heap of clean salt. Beside it, in the crust, it had scraped one word:
     CHOIR.""",
     ita="""Il cervo mi condusse a un cerchio di vecchie pietre su un'altura sopra la nebbia, e lì si
     coricò, piegando le zampe bianche come un cane stanco. Fra le zampe anteriori giaceva un bastone da
     guardiano, grigio per gli anni, e sotto il sale c'erano delle ossa. Riconobbi il bastone: il segno
     dei guardiani di Marren, i primi di noi, da prima che il mare se ne andasse. Il cervo mi guardò, e
     capii, come si capisce il tempo che farà, che quel bastone era stato suo. Che il cervo era lui, o ciò
     che ne restava. Poi posò la testa sulle pietre, si fece immobile e si sbriciolò, piano, in un
     mucchio di sale pulito. Accanto, nella crosta, aveva inciso una sola parola: CORO.""",
     choices=[
         choice("n0107", "walk", "Make for the drowned lighthouse, the only landmark in sight.",
                "Dirigiti al faro sommerso, l'unico punto di riferimento in vista."),
         choice("n0109", "descend", "Go straight down to the Sunken Choir.",
                "Scendi dritta al Coro Sommerso."),
     ])

node("n0107", C, "backs/soryal_lighthouse",
     layers=[layer("layers/lighthouse/tower"), particles("wind"), particles("dust")],
     sound=[music("music/soryal_theme", 30, 40),
            sfx(["sfx/weather/wind_howl", "sfx/weather/wind", "sfx/stone/crumble"], 2, 25, 50, 500, True)],
     eng="""The drowned lighthouse leaned out of the salt like a finger pointing at something that had
     left. Its door was half buried. As I reached it, the wind changed. Wardens fear one wind above all:
     the bone wind, which rises on the flats once in a generation and carries salt so fine and fast it
     strips the skin from a cow in an hour. I heard it before I felt it, a hiss like a great breath drawn
     in far away, and then the first grains stung my face. Above me, the lamp room of the lighthouse
     stood empty, its glass still whole. Below me, the half-buried door. Ahead, the way to the Choir,
     into the wind.""",
     ita="""Il faro sommerso sporgeva dal sale inclinato come un dito puntato verso qualcosa che se n'era
     andato. La porta era mezza sepolta. Mentre la raggiungevo, il vento cambiò. I guardiani temono un
     vento più di tutti: il vento d'ossa, che si leva sulle piane una volta ogni generazione e porta un
     sale così fine e veloce da scorticare una vacca in un'ora. Lo udii prima di avvertirlo sulla pelle,
     un sibilo come di un grande respiro tratto in lontananza, e poi i primi granelli mi punsero il
     viso. Sopra di me, la
     stanza della lampada del faro era vuota, con i vetri ancora intatti. Sotto di me, la porta mezza
     sepolta. Davanti, la strada per il Coro, controvento.""",
     choices=[
         choice("n0114", "climb", "Dig through the door and climb to the lamp room to wait it out.",
                "Libera la porta scavando e sali alla stanza della lampada ad aspettare che passi."),
         choice("n0115", "run", "Pull your hood down and walk on into the wind.",
                "Abbassa il cappuccio e prosegui controvento."),
     ])

node("n0115", C, "backs/soryal_lighthouse",
     layers=[particles("wind"), particles("snow")],
     sound=[music("music/death_toll", 40, 50, loop=False),
            sfx(["sfx/weather/wind_howl"], 1, 45, 60, 0, True)],
     dead=dead(ostrel="n0076", ferrik="n0048", hemvar="n0150"),
     eng="""I thought I could outwalk it. I had my hood, my scarf, my father's staff, and twenty years of
     walking the salt. The bone wind took the scarf first, then the hood. It took the feeling from my
     hands and the colour from the world. After a while there was no up and no down, only white, roaring,
     and a voice somewhere in the roar, singing, very kindly, asking me to lie down and be still, and let
     the salt cover me like a blanket. I did not want to. I am sure of that. I want it written in the
     report, if anyone writes one: that the warden did not want to. But the salt was stronger.""",
     ita="""Pensavo di poterlo vincere camminando. Avevo il cappuccio, la sciarpa, il bastone di mio padre
     e vent'anni di cammino sul sale. Il vento d'ossa si prese prima la sciarpa, poi il cappuccio. Si
     prese la sensibilità delle mani e il colore del mondo. Dopo un po' non c'era più né sopra né sotto,
     soltanto bianco, un ruggito, e da qualche parte nel ruggito una voce che cantava, gentilissima, e mi
     chiedeva di sdraiarmi e di stare ferma, e di lasciare che il sale mi coprisse come una coperta. Io
     non volevo. Di questo sono sicura. Voglio che sia scritto nel rapporto, se qualcuno lo scriverà: che
     la guardiana non voleva. Ma il sale era più forte.""")

node("n0114", C, "backs/soryal_lamp_room",
     layers=[layer("layers/lighthouse/lens"), particles("dust"), particles("fireflies")],
     sound=[music("music/soryal_theme", 20, 30),
            sfx(["sfx/weather/wind_howl", "sfx/fire/candle_hiss"], 2, 20, 40, 0, True)],
     trophy=18,
     eng="""I dug the door free with my hands and climbed the spiral in the dark while the bone wind
     screamed around the tower like a living thing. In the lamp room I sat with my back to the cold lens
     and listened to the salt scour the glass for three hours. When I lit my stub of candle, I found the
     keeper's log on a shelf, swollen with damp. The last entries were in the lighthouse chaplain's hand.
     He wrote that the sea was leaving, and that he would sing it back. He wrote that the choir had
     agreed. He wrote, the day before the sea went, that he had found a way to sing without breathing.
     After that, the pages were only salt.""",
     ita="""Liberai la porta scavando con le mani e salii la spirale al buio mentre il vento d'ossa
     urlava attorno alla torre come una cosa viva. Nella stanza della lampada sedetti con la schiena
     contro la lente fredda e ascoltai il sale raschiare i vetri per tre ore. Quando accesi il mio
     mozzicone di candela, trovai il registro del faro su uno scaffale, gonfio di umidità.
     Le ultime annotazioni erano di pugno del cappellano del faro. Scriveva che il mare se ne stava
     andando, e che lui lo avrebbe richiamato cantando. Scriveva che il coro era d'accordo. Scriveva, il
     giorno prima che il mare se ne andasse, di aver trovato il modo di cantare senza respirare. Dopo, le
     pagine erano soltanto sale.""",
     choices=[
         choice("n0109", "descend", "When the wind drops, go down to the Sunken Choir.",
                "Quando il vento cala, scendi al Coro Sommerso."),
     ])

node("n0109", C, "backs/soryal_choir",
     layers=[layer("layers/choir/drowned_singers"), layer("layers/choir/bell"), particles("fog")],
     sound=[music("music/cantor_hymn", 35, 45),
            sfx(["sfx/choir/drone", "sfx/water/brine_bubble", "sfx/choir/whisper"], 2, 25, 45, 0, True)],
     eng="""The Sunken Choir lies in a hollow where the old harbour chapel went down when the sea still
     had teeth. Only its roof shows now, a ridge of black slate in a pool of brine that never dries. The
     Pale rises from that pool like steam from a pot. I lay on my belly at the edge and looked down
     through the brine, and they were there: forty figures in choir robes, standing in rows on the sunken
     floor, mouths open. Singing. Among them, taller, his robes a chaplain's, the Cantor of Salt
     conducted with hands like bleached driftwood. At the far end, the chapel bell hung in its frame, its
     rope floating up almost to the surface.""",
     ita="""Il Coro Sommerso si trova in una conca dove la vecchia cappella del porto sprofondò quando il
     mare aveva ancora i denti. Ora se ne vede solo il tetto, un crinale di ardesia nera in una pozza di
     salamoia che non si asciuga mai. Il Pallore sale da quella pozza come il vapore da una pentola. Mi
     sdraiai a pancia in giù sul bordo e guardai giù attraverso la salamoia, ed erano là: quaranta figure
     in abito da coro, in file ordinate sul pavimento sommerso, con la bocca aperta. Cantavano. Fra loro,
     più alto, nelle vesti di un cappellano, il Cantore del Sale dirigeva con mani simili a legno
     sbiancato dal mare. In fondo, la campana della cappella pendeva dal suo telaio, con la corda che
     galleggiava fin quasi alla superficie.""",
     choices=[
         choice("n0116", "bow", "Nock an arrow and shoot the Cantor through the brine.",
                "Incocca una freccia e colpisci il Cantore attraverso la salamoia."),
         choice("n0117", "descend", "Dive for the bell rope and ring the choir awake.",
                "Tuffati verso la corda della campana e suonala per risvegliare il coro.", anim=1),
     ])

node("n0116", C, "backs/soryal_choir",
     layers=[layer("layers/choir/drowned_singers"), layer("layers/tower/cantor"), particles("fog")],
     sound=[music("music/death_toll", 40, 50, loop=False),
            sfx(["sfx/choir/drone"], 1, 40, 55, 0, True)],
     dead=dead(ferrik="n0015", hemvar="n0150"),
     eng="""My arrow went into the brine straight and true, and slowed, and slowed, and stopped a hand's
     breadth from his breast, and hung there. The Cantor opened his eyes. They were white, the white of
     the salt under the moon, and he looked up through the brine at me with great tenderness, the way my
     father used to look at me when I had done something foolish. Then he sang one note, only for me. I
     felt my name go. It went the way warmth goes from a stone at night: slowly, then all at once. I do
     not remember what it was. I remember that it was mine. I remember lying down at the edge of the
     pool.""",
     ita="""La mia freccia entrò nella salamoia dritta e precisa, e rallentò, e rallentò, e si fermò a un
     palmo dal suo petto, e rimase lì sospesa. Il Cantore aprì gli occhi. Erano bianchi, del bianco del
     sale sotto la luna, e mi guardò dal fondo della salamoia con grande tenerezza, come mi guardava mio
     padre quando avevo fatto una sciocchezza. Poi cantò una sola nota, solo per me. Sentii il mio nome
     andarsene. Se ne andò come se ne va il calore da una pietra di notte: piano, poi tutto in una volta.
     Non ricordo quale fosse. Ricordo che era mio. Ricordo di essermi sdraiata sul bordo della pozza.""")

node("n0117", C, "backs/soryal_choir",
     layers=[layer("layers/choir/bell"), particles("sparkle")],
     sound=[music("music/soryal_theme", 35, 45),
            sfx(["sfx/city/bell_drowned", "sfx/water/brine_bubble"], 2, 35, 50, 0, False)],
     eng="""I tied my rope to the slate ridge, took a breath, and went down into the brine. It was thick
     as syrup and it burned my eyes. The singing was inside the water, inside my head, and the choir
     turned their white faces toward me as I passed, but they did not stop. My hand found the bell rope.
     I pulled with all my weight. The bell spoke once, a cracked, drowned note, and the song faltered. I
     pulled again. Forty mouths closed. In the silence the Cantor turned and looked at me with terrible
     surprise. I climbed my rope out of the pool gasping, and above me, for the first time in forty
     nights, I saw a star.""",
     ita="""Legai la corda al crinale d'ardesia, presi fiato e mi immersi nella salamoia. Era densa come
     sciroppo e mi bruciava gli occhi. Il canto era dentro l'acqua, dentro la mia testa, e i coristi
     volgevano verso di me i loro volti bianchi mentre passavo, ma non smettevano. La mia mano trovò la
     corda della campana. Tirai con tutto il mio peso. La campana parlò una volta, una nota incrinata e
     annegata, e il canto vacillò. Tirai ancora. Quaranta bocche si chiusero. Nel silenzio il Cantore si
     voltò e mi guardò con uno stupore terribile. Risalii la corda fuori dalla pozza ansimando, e sopra
     di me, per la prima volta in quaranta notti, vidi una stella.""",
     choices=[
         choice("n0131", "walk", "Head for the causeway and the Brume Tower while the choir is silent.",
                "Dirigiti alla strada rialzata e alla Torre di Bruma ora che il coro tace."),
         choice("Selection", "hand",
                "Light a signal fire on the ridge, and let someone nearer the tower take up the night.",
                "Accendi un fuoco di segnalazione sul crinale e lascia che qualcuno più vicino alla torre "
                "prenda in mano la notte."),
     ])

node("n0131", C, "backs/tower_gate",
     layers=[layer("layers/flats/walkers"), particles("fog"), particles("wind")],
     sound=[music("music/cantor_hymn", 25, 35),
            sfx(["sfx/city/footsteps_crowd", "sfx/weather/wind"], 2, 15, 35, 1000, True)],
     eng="""The old causeway runs from the flats to the foot of the Brume Tower, a raised road of fitted
     stones where carts once carried salt to the cliff. I walked it fast, with my bow strung. The Pale lay
     on both sides like a sea, and things moved in it: shapes of people, walking out onto the salt, slow,
     with empty faces. I could not stop for them. I told myself the wardens' saying about the lost, that
     you bring them back by the living road or not at all. The tower rose ahead, black and tall, its
     lantern dead. At its foot the great door stood open, and a cold, patient song came down the stair to
     meet me.""",
     ita="""La vecchia strada rialzata corre dalle piane fino ai piedi della Torre di Bruma: una via
     sopraelevata di pietre incastrate, su cui un tempo i carri portavano il sale fino alla scogliera. La
     percorsi in fretta, con l'arco incordato. Il Pallore si stendeva ai due lati come un mare, e dentro
     qualcosa si muoveva: sagome di persone che camminavano verso la piana, lente, con i volti vuoti. Non
     potevo fermarmi per loro. Mi ripetei il detto dei guardiani sui perduti, che si riportano indietro
     per la strada dei vivi o non si riportano affatto. La torre si ergeva davanti a me, nera e alta, con
     la lanterna spenta. Ai suoi piedi il grande portone era spalancato, e un canto freddo e paziente
     scendeva le scale ad accogliermi.""",
     choices=[
         choice("n0118", "climb", "Go in and climb the stair.", "Entra e sali la scala."),
     ])

node("n0118", C, "backs/tower_stair",
     layers=[layer("layers/tower/salt_wall"), particles("snow")],
     sound=[music("music/cantor_hymn", 30, 40),
            sfx(["sfx/salt/crunch", "sfx/choir/drone"], 1, 20, 35, 800, True)],
     eng="""I climbed with my hand on the wall, as I walk the flats: slowly, listening. The stone was
     crusted with salt in feathers and ferns, as if a frost had grown there out of the sea's memory.
     Halfway up, the stair was sealed by a smooth white wall of salt, humming with the song, warm to the
     touch like skin. I put my ear to it. On the other side, very faintly, I heard the lantern room: wind
     at the glass, an old woman coughing, and something else, a slow, deep breathing, as if the tower
     itself were asleep. I had rope, a bow, six arrows and my father's staff. Wardens have a saying: the
     salt gives way to patience.""",
     ita="""Salii con la mano sul muro, come cammino sulle piane: lentamente, in ascolto. La pietra era
     incrostata di sale a forma di piume e di felci, come se lì fosse cresciuta una brina nata dal ricordo
     del mare. A metà salita la scala era sbarrata da un muro di sale liscio e bianco, che vibrava del
     canto, tiepido al tatto come pelle. Ci appoggiai l'orecchio. Dall'altra parte, debolissimi, udii i
     suoni della stanza della lanterna: il vento contro i vetri, una vecchia che tossiva, e qualcos'altro,
     un respiro lento e profondo, come se la torre stessa dormisse. Avevo una corda, un arco, sei frecce e
     il bastone di mio padre. Noi guardiani abbiamo un detto: il sale cede alla pazienza.""",
     choices=[
         choice("n0119", "oath",
                "Strike the wall with your father's staff, as wardens strike the crust to test it.",
                "Colpisci il muro con il bastone di tuo padre, come i guardiani colpiscono la crosta per "
                "saggiarla.", need="n0113.n0117;n0108.n0117;n0103.n0114", excl="1"),
         choice("n0119", "wait", "Sit down and wait, patient as salt, for the wall to open.",
                "Siediti e aspetta, paziente come il sale, che il muro si apra."),
     ])

node("n0119", C, "backs/lantern_room",
     layers=[layer("layers/tower/lantern_cage"), layer("layers/tower/keeper"), particles("fog")],
     sound=[music("music/cantor_hymn", 30, 40),
            sfx(["sfx/weather/wind", "sfx/choir/drone"], 2, 20, 35, 1000, True)],
     eng="""The lantern room was round and cold and full of the Pale's white light. The Vigil Lantern
     stood in the middle, a cage of black iron, dark. An old blind woman sat beside it wrapped in shawls,
     and when I came in she said, "A warden. Good. Wardens understand giving." She told me what the
     Lantern burns on: a name, freely given, eaten by the flame and forgotten by the world, and a hundred
     years of clear nights in return. Outside the glass, the Cantor's song rose again, stronger, as if the
     choir were waking. I thought of my father, and the three wardens who came back without their names,
     and the stag lying down among the stones.""",
     ita="""La stanza della lanterna era rotonda, fredda e piena della luce bianca del Pallore. La
     Lanterna della Veglia stava al centro, una gabbia di ferro nero, spenta. Una vecchia cieca sedeva lì
     accanto avvolta negli scialli, e quando entrai disse: «Una guardiana. Bene. I guardiani sanno che
     cosa vuol dire donare.» Mi spiegò di che cosa arde la Lanterna: di un nome, donato liberamente,
     divorato dalla fiamma e dimenticato dal mondo, in cambio di cent'anni di notti limpide. Oltre i
     vetri, il canto del Cantore si levò di nuovo, più forte, come se il coro si stesse risvegliando.
     Pensai a mio padre, ai tre guardiani tornati senza il loro nome, e al cervo coricato fra le
     pietre.""",
     choices=[
         choice("n0120", "give", "Give the Lantern your name, as a warden gives what the flats ask.",
                "Dona alla Lanterna il tuo nome, come una guardiana dà ciò che le piane chiedono.", anim=1),
         choice("n0121", "oath",
                "Give it the name of the first warden, which the stag carried for a thousand years.",
                "Donale il nome del primo guardiano, che il cervo ha portato per mille anni.",
                anim=1, need="n0108"),
     ])

# The two endings: her own name, or the first warden's, which the stag carried. Either hands the night
# on or closes it at "final", where the four stories meet.
node("n0120", C, "backs/lantern_kindled",
     layers=[layer("layers/ending/soryal_name"), particles("wind")],
     sound=[music("music/soryal_theme", 25, 35),
            sfx(["sfx/weather/wind", "sfx/animals/heron"], 1, 15, 30, 2500, True)],
     handover=dead(ostrel="n0076", ferrik="n0048", hemvar="n0153"),
     trophy=1,
     eng="""I put my palm on the iron, as wardens do at the Cairn, and said my name. It is a plain name, a
     warden's name, given me by my father out on the flats in a dry year. The cage took it the way the
     crust takes rain: all at once, and no mark left. I felt it go out of the places it had lived in. My
     mother's voice calling me in at dusk. My father's hand on my head. The apprentices saying it behind
     my back. Then there was only a woman in a cold room with a bow, and an old woman beside her holding
     her hand. Wardens have a saying: the flats keep what they are given. I had given. I want it written
     in the report that I did not mind.""",
     ita="""Posai il palmo sul ferro, come fanno i guardiani al Tumulo, e dissi il mio nome. È un nome
     semplice, un nome da guardiana, che mio padre mi diede sulle piane in un anno di siccità. La gabbia
     lo prese come la crosta prende la pioggia: tutto in una volta, senza lasciare segno. Lo sentii
     uscire dai luoghi in cui aveva abitato. La voce di mia madre che mi chiamava in casa al tramonto. La
     mano di mio padre sulla mia testa. Gli apprendisti che lo dicevano alle mie spalle. Poi restò
     soltanto una donna in una stanza fredda, con un arco, e una vecchia accanto a lei che le teneva la
     mano. Noi guardiani abbiamo un detto: le piane tengono ciò che viene loro dato. Io avevo dato. Voglio
     che nel rapporto sia scritto che non mi è dispiaciuto.""",
     choices=[
         choice("final", "wait", "Sit with the keeper and watch the flats for the first light.",
                "Siediti accanto alla custode e guarda le piane in attesa della prima luce."),
     ])

node("n0121", C, "backs/lantern_kindled",
     layers=[layer("layers/ending/soryal_stag"), particles("sparkle")],
     sound=[music("music/soryal_theme", 30, 40),
            sfx(["sfx/animals/stag_breath", "sfx/weather/wind"], 1, 15, 30, 2000, False)],
     handover=dead(ostrel="n0076", ferrik="n0048", hemvar="n0153"),
     trophy=17,
     eng="""I did not give my own name. I gave his. It was cut into the grey staff between the stag's
     forelegs, worn almost smooth, and I had read it there without
     knowing that I would need it. The stag had carried it across the flats for a thousand years, waiting for a warden slow enough
     to take it from him. I knelt, put my hand on the iron and
     said it aloud. The cage took it gently, as if it had been waiting for him. Far off, on the rise
     above the fog, I knew without seeing that the heap of clean salt among the stones was blowing away,
     and that no white stag would walk the flats again. I kept my name. Wardens have a saying: what you
     carry, you carry for someone. It felt heavier than before.""",
     ita="""Non diedi il mio nome. Diedi il suo. Era inciso sul bastone grigio fra le zampe anteriori del
     cervo, consumato fin quasi a sparire, e lo avevo letto lì senza sapere che mi
     sarebbe servito. Il cervo lo aveva portato attraverso le piane per mille anni, aspettando una guardiana
     abbastanza lenta da prenderglielo. Mi inginocchiai, posai la mano sul ferro e
     lo pronunciai ad alta voce. La gabbia lo prese con dolcezza, come se
     lo stesse aspettando. Lontano, sull'altura sopra la nebbia, seppi senza vederlo che il mucchio di
     sale pulito fra le pietre se ne andava col vento, e che nessun cervo bianco avrebbe più percorso le
     piane. Tenni il mio nome. Noi guardiani abbiamo un detto: ciò che porti, lo porti per qualcuno. Mi
     parve più pesante di prima.""",
     choices=[
         choice("final", "walk", "Stand at the window with your father's staff and watch for the dawn.",
                "Resta alla finestra con il bastone di tuo padre e aspetta l'alba."),
     ])
