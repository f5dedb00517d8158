"""FERRIK, the master of the elements: third person, learned, dry, a little vain."""

from story import node, choice, layer, particles, music, sfx, dead

C = "Ferrik"

node("n0001", C, "backs/ferrik_study",
     layers=[layer("layers/observatory/orrery"), particles("dust")],
     sound=[music("music/ferrik_theme", 30, 40),
            sfx(["sfx/wood/creak", "sfx/weather/wind", "sfx/metal/clock_tick"], 2, 15, 35, 1200, True)],
     eng="""On the fortieth night without the Lantern, Ferrik of Brand sat among his instruments and
     listened to the Observatory settle, as old buildings and old men do. The cliff beneath it had been
     crumbling for a century; lately it had begun to hurry. Beyond the cracked windows the Pale pressed
     its white face to the glass, patient as a creditor. Ferrik knew three things with certainty: that
     the Vigil Lantern had gone out, that fire, properly persuaded, could light anything, and that the
     Conclave of Embers had been wrong to expel him. Below, in the furnace vault, something old was
     sleeping. Above, the great telescope looked toward the Brume Tower. On the desk lay a letter
     sealed with black wax.""",
     ita="""Alla quarantesima notte senza la Lanterna, Ferrik di Brand sedeva fra i suoi strumenti e
     ascoltava l'Osservatorio assestarsi, come fanno gli edifici vecchi e i vecchi uomini. La scogliera
     sotto di esso si sgretolava da un secolo; di recente aveva cominciato ad affrettarsi. Oltre le
     finestre incrinate il Pallore premeva il suo volto bianco contro i vetri, paziente come un
     creditore. Ferrik sapeva tre cose con certezza: che la Lanterna della Veglia si era spenta, che il
     fuoco, persuaso a dovere, poteva accendere qualsiasi cosa, e che il Concilio delle Braci aveva
     sbagliato a espellerlo. Sotto, nella cripta della fornace, dormiva qualcosa di antico. Sopra, il
     grande telescopio guardava verso la Torre di Bruma. Sulla scrivania giaceva una lettera sigillata
     con ceralacca nera.""",
     choices=[
         choice("n0002", "descend", "Go down to the furnace vault and what sleeps there.",
                "Scendi nella cripta della fornace, incontro a ciò che vi dorme."),
         choice("n0003", "climb", "Climb to the dome and turn the great telescope on the Brume Tower.",
                "Sali alla cupola e punta il grande telescopio sulla Torre di Bruma."),
         choice("n0004", "look", "Break the black seal and read the letter.",
                "Rompi il sigillo nero e leggi la lettera."),
     ])

node("n0002", C, "backs/ferrik_vault",
     layers=[layer("layers/vault/salamander"), layer("layers/vault/ember_stone"), particles("ash")],
     sound=[music("music/ferrik_theme", 25, 35),
            sfx(["sfx/fire/crackle", "sfx/water/drip"], 2, 10, 30, 2000, True)],
     eng="""The furnace vault had not been lit in eleven years, yet the air still tasted of iron. Ferrik
     descended the spiral with a candle he did not strictly need. At the heart of the great hearth,
     curled in grey ash like a cat in a cold bed, slept Ashkin, the salamander of Brand: as long as a
     man's arm, scaled in soot, one claw closed around a stone that glowed the dull red of a healing
     burn. The ember-stone. Fire from the first fire, said the old texts, which Ferrik had annotated in
     the margins, correcting them. Salamanders wake for heat, and for nothing else. Ferrik was old, and
     had very little heat left to spare.""",
     ita="""La cripta della fornace non veniva accesa da undici anni, eppure l'aria sapeva ancora di
     ferro. Ferrik scese la scala a chiocciola con una candela di cui non aveva davvero bisogno. Nel
     cuore del grande focolare, acciambellata nella cenere grigia come un gatto in un letto freddo,
     dormiva Ashkin, la salamandra di Brand: lunga quanto un braccio d'uomo, dalle scaglie di
     fuliggine, con un artiglio chiuso attorno a una pietra che brillava del rosso spento di un'ustione
     che guarisce. La pietra di brace. Fuoco del primo fuoco, dicevano i testi antichi, che Ferrik aveva
     annotato a margine, correggendoli. Le salamandre si svegliano per il calore, e per nient'altro.
     Ferrik era vecchio, e di calore da spendere gliene restava ben poco.""",
     choices=[
         choice("n0005", "fire", "Wake the salamander with the heat of your own blood.",
                "Sveglia la salamandra con il calore del tuo stesso sangue.", anim=1),
         choice("n0006", "take", "Pry the ember-stone from its claw while it sleeps.",
                "Strappa la pietra di brace dal suo artiglio mentre dorme."),
         choice("n0003", "climb", "Leave it to its dreams and climb to the dome.",
                "Lasciala ai suoi sogni e sali alla cupola."),
     ])

node("n0003", C, "backs/ferrik_dome",
     layers=[layer("layers/observatory/telescope"), particles("fog")],
     sound=[music("music/ferrik_theme", 30, 40),
            sfx(["sfx/weather/wind", "sfx/wood/creak", "sfx/stone/rumble"], 2, 20, 45, 800, True)],
     eng="""The dome creaked on its rails as Ferrik cranked it open to the night. The Pale lay over the
     city like a sheet over furniture, but the Brume Tower rose clear of it, black on grey, its Lantern a
     dead eye. Through the great lens Ferrik saw, with some irritation, that he was not the only fool
     abroad. A figure in a dark coat was crossing the stranded hulls of the harbour, too quickly for an
     honest errand. Far out on the salt, a woman with a bow walked where no path showed. And in the lit
     door of a tavern, a man with a lute stood staring at the fog as if it had spoken to him. Then the
     floor tilted, very slightly, toward the sea.""",
     ita="""La cupola cigolò sulle sue rotaie mentre Ferrik la apriva a manovella sulla notte. Il
     Pallore copriva la città come un lenzuolo copre i mobili, ma la Torre di Bruma ne emergeva
     limpida, nera sul grigio, con la Lanterna simile a un occhio morto. Attraverso la grande lente
     Ferrik vide, con una certa irritazione, di non essere l'unico sciocco in giro. Una figura in un
     cappotto scuro attraversava gli scafi arenati del porto, troppo in fretta per una commissione
     onesta. Lontano, sul sale, una donna con un arco camminava dove non si vedeva alcun sentiero. E
     sulla soglia illuminata di una taverna, un uomo con un liuto fissava la nebbia come se gli avesse
     parlato. Poi il pavimento si inclinò, appena appena, verso il mare.""",
     choices=[
         choice("n0002", "descend", "Hurry down to the vault before the cliff decides for you.",
                "Corri giù nella cripta prima che la scogliera decida per te."),
         choice("n0009", "look", "Stay at the eyepiece a moment longer; measurements matter.",
                "Resta all'oculare ancora un momento: le misurazioni contano."),
     ])

node("n0004", C, "backs/ferrik_study",
     layers=[layer("layers/observatory/orrery"), particles("dust")],
     sound=[],
     eng="""The letter was from the Conclave of Embers, and it was polite, which was worse than anything.
     It informed Ferrik that the Observatory of Brand, being Conclave property, was to be reclaimed
     together with all debts outstanding, and that the Quicksilver Clerk would call in person to assess
     them. Ferrik had met the Clerk once, forty years before: a thing of living mercury in a lawyer's
     coat, who took payment in whatever a man valued most and gave exact change. A postscript, in a
     different hand, added that the Conclave regretted the darkness of the Lantern and trusted that
     nobody would attempt anything foolish about it. Ferrik folded the letter into a very small
     square.""",
     ita="""La lettera veniva dal Concilio delle Braci, ed era cortese, il che era peggio di qualunque
     cosa. Informava Ferrik che l'Osservatorio di Brand, in quanto proprietà del Concilio, doveva
     tornare al Concilio insieme al saldo di ogni debito in sospeso,
     e che il Cancelliere d'Argento Vivo sarebbe passato di persona a stimarne l'ammontare. Ferrik aveva
     incontrato il Cancelliere una volta, quarant'anni prima: una
     creatura di mercurio vivo in abito da notaio, che si faceva pagare con ciò che un uomo aveva di più
     caro e dava il resto esatto. Un poscritto, di un'altra mano, aggiungeva che il Concilio deplorava il
     buio della Lanterna e confidava che nessuno avrebbe tentato sciocchezze in proposito. Ferrik piegò
     la lettera in un quadrato piccolissimo.""",
     choices=[
         choice("n0002", "descend", "Go down to the vault: foolishness needs fuel.",
                "Scendi nella cripta: le sciocchezze hanno bisogno di combustibile."),
         choice("n0003", "climb", "Climb to the dome and look at the thing the Conclave fears to touch.",
                "Sali alla cupola e guarda ciò che il Concilio teme di toccare."),
     ])

node("n0005", C, "backs/ferrik_vault",
     layers=[layer("layers/vault/salamander"), particles("embers")],
     sound=[music("music/ferrik_theme", 35, 45),
            sfx(["sfx/fire/roar", "sfx/stone/rumble"], 2, 30, 55, 500, False)],
     eng="""Ferrik opened his palm with the little silver knife and laid it, bleeding, on the cold ash.
     For a long moment nothing happened, which he found insulting. Then the ash stirred. Ashkin
     uncoiled, tasted the blood with a tongue like a struck match, and opened eyes the colour of molten
     glass. The vault grew warm for the first time in eleven years. The salamander climbed his sleeve,
     scorching the wool, and settled around his neck with the ember-stone held against his collarbone,
     where it hummed like a kettle before the boil. Somewhere above, masonry groaned. The whole
     Observatory shifted a hand's breadth toward the sea, and began, unmistakably, to fall.""",
     ita="""Ferrik si aprì il palmo con il piccolo coltello d'argento e lo posò, sanguinante, sulla
     cenere fredda. Per un lungo istante non accadde nulla, cosa che trovò offensiva. Poi la cenere si
     mosse. Ashkin si srotolò, assaggiò il sangue con una lingua simile a un fiammifero appena sfregato
     e aprì occhi del colore del vetro fuso. Per la prima volta in undici anni, nella cripta si fece
     caldo. La salamandra gli risalì la manica, strinando la lana, e gli si avvolse attorno al collo,
     con la pietra di brace stretta contro la clavicola, dove ronzava come un bollitore prima del
     fischio. Da qualche parte, in alto, la muratura gemette. L'intero Osservatorio si spostò di un palmo
     verso il mare e cominciò, senza possibilità di equivoco, a cadere.""",
     choices=[
         choice("n0009", "run", "Run for the stairs with the salamander at your throat.",
                "Corri verso le scale con la salamandra alla gola.", anim=1),
     ])

node("n0006", C, "backs/ferrik_vault",
     layers=[layer("layers/vault/ember_stone"), particles("embers"), particles("smoke")],
     sound=[music("music/death_toll", 40, 50, loop=False),
            sfx(["sfx/fire/roar"], 1, 40, 60, 0, False)],
     dead=dead(soryal="n0098", hemvar="n0134"),
     eng="""Ferrik's fingers had barely closed on the ember-stone when he understood his error, and he had
     time, being a scholar, to name it precisely. Salamanders do not sleep as men sleep. They wait.
     Ashkin's eyes opened, white at the centre like the heart of a forge, and the cold ash became, all
     at once, the hottest place in Ossmouth. Ferrik of Brand, master of the elements, expelled from the
     Conclave of Embers, author of eleven corrections to the old texts, burned very quickly and very
     brightly. For an instant the furnace vault shone as it had in its glory. Then the dark came back,
     and the Pale, which had been waiting at the windows, came in.""",
     ita="""Le dita di Ferrik si erano appena chiuse sulla pietra di brace quando comprese il suo errore,
     ed ebbe il tempo, da studioso qual era, di dargli un nome preciso. Le salamandre non dormono come
     dormono gli uomini. Aspettano. Gli occhi di Ashkin si aprirono, bianchi al centro come il cuore di
     una forgia, e la cenere fredda divenne d'un tratto il luogo più caldo di Ossmouth. Ferrik di Brand,
     maestro degli elementi, espulso dal Concilio delle Braci, autore di undici correzioni ai testi
     antichi, bruciò molto in fretta e con grande splendore. Per un istante la cripta della fornace
     risplendette come ai tempi della sua gloria. Poi tornò il buio, e il Pallore, che aspettava alle
     finestre, entrò.""")

node("n0009", C, "movies/ferrik_collapse", movie=True,
     eng="""The Observatory of Brand went over the cliff the way a tired man sits down: slowly at first,
     then all at once. Ferrik ran down a staircase that was turning into a ladder, then into a slide,
     while brass stars tore loose from the orrery and fell past him like a gentle, expensive rain. The
     great telescope went by, end over end, still pointing at the tower out of habit. Books flew open in
     the air and lost their pages. Somewhere below, the furnace gave a last red cough. Then there was
     only the roar of falling masonry, the white rush of the Pale, and the flat, grey, unforgiving salt
     rising up to meet him.""",
     ita="""L'Osservatorio di Brand precipitò dalla scogliera come si siede un uomo stanco: prima
     lentamente, poi tutto in una volta. Ferrik corse giù per una scala che stava diventando una scala a
     pioli, e poi uno scivolo, mentre le stelle d'ottone si staccavano dal planetario e gli cadevano
     accanto come una pioggia gentile e costosa. Il grande telescopio gli passò davanti ruzzolando,
     ancora puntato sulla torre per abitudine. I libri si aprivano in aria e perdevano le pagine. Da
     qualche parte, in basso, la fornace ebbe un ultimo colpo di tosse rosso. Poi ci furono soltanto il
     fragore della muratura che crollava, la corsa bianca del Pallore e il sale piatto, grigio,
     implacabile, che gli veniva incontro.""",
     choices=[
         choice("n0010", "wait", "Get up.", "Rialzati."),
     ])

node("n0010", C, "backs/ferrik_rubble",
     layers=[layer("layers/ruins/brass_stars"), particles("fog"), particles("dust")],
     sound=[music("music/ferrik_theme", 25, 35, delay=2000),
            sfx(["sfx/weather/wind", "sfx/stone/crumble", "sfx/water/drip", "sfx/animals/heron"], 3, 15, 40, 1000, True)],
     trophy=4,
     eng="""Ferrik woke on the salt with a mouthful of plaster and the distinct impression of being
     alive, which he checked twice. Around him the Observatory lay scattered across the flats like the
     bones of a great bird: ribs of the dome, the broken spine of the telescope, brass stars half sunk in
     brine. Above, the cliff showed a fresh white wound. The Pale drifted among the ruins, touching the
     books, and where it touched, the ink faded from the pages. Toward the city ran the dry arches of the
     old aqueduct. Nearer, in a puddle that should have been water, something silver was calling his
     name in a clerk's precise, unhurried voice.""",
     ita="""Ferrik si risvegliò sul sale con la bocca piena di intonaco e la netta impressione di essere
     vivo, cosa che verificò due volte. Attorno a lui l'Osservatorio giaceva sparso sulla piana come le
     ossa di un grande uccello: le costole della cupola, la spina spezzata del telescopio, stelle
     d'ottone mezze affondate nella salamoia. In alto, la scogliera mostrava una ferita bianca e fresca.
     Il Pallore vagava tra le rovine, sfiorava i libri, e dove li sfiorava l'inchiostro svaniva dalle
     pagine. Verso la città correvano gli archi asciutti del vecchio acquedotto. Più vicino, in una
     pozza che avrebbe dovuto essere d'acqua, qualcosa d'argento lo chiamava per nome con la voce
     precisa e senza fretta di un cancelliere.""",
     choices=[
         choice("n0011", "walk", "Follow the old aqueduct toward the city.",
                "Segui il vecchio acquedotto verso la città."),
         choice("n0008", "talk", "Answer the silver voice in the puddle.",
                "Rispondi alla voce d'argento nella pozza."),
         choice("n0014", "fire",
                "Let Ashkin lead you through the old kiln tunnels, where fire still remembers the way.",
                "Lascia che Ashkin ti guidi nei vecchi cunicoli delle fornaci, dove il fuoco ricorda "
                "ancora la strada.", need="n0005", excl="0"),
     ])

node("n0008", C, "backs/ferrik_clerk",
     layers=[layer("layers/clerk/silver_figure"), particles("fog")],
     sound=[music("music/ferrik_theme", 20, 30),
            sfx(["sfx/water/brine_bubble", "sfx/metal/clock_tick"], 2, 20, 35, 1500, True)],
     eng="""The Quicksilver Clerk rose from the puddle in the shape of a thin man in a long coat, every
     button a bead of mercury, and bowed exactly as deeply as protocol required. "Master Ferrik. The
     Conclave's compliments on your survival; it complicates the accounts." He produced a ledger that was
     also part of his hand. "You want the Lens of Brume, which lies in the Conclave's reliquary in the old
     chapel. I have the key. The price is a memory: the face of your mother, which you keep, I see, in
     very good condition." The fog leaned closer to listen. Ferrik noticed that the Clerk's reflection in
     the brine was not bowing at all.""",
     ita="""Il Cancelliere d'Argento Vivo emerse dalla pozza con la forma di un uomo magro in un lungo
     soprabito, ogni bottone una goccia di mercurio, e si inchinò esattamente quanto richiedeva il
     protocollo. «maestro Ferrik. I complimenti del Concilio per essere sopravvissuto: complica i
     conti.» Tirò fuori un registro che era anche parte della sua mano. «Volete la Lente di Bruma,
     custodita nel reliquiario del Concilio, nella vecchia cappella. Io ho la chiave. Il prezzo è un
     ricordo: il volto di vostra madre, che conservate, vedo, in ottime condizioni.» La nebbia si sporse
     per ascoltare. Ferrik notò che il riflesso del Cancelliere nella salamoia non si stava affatto
     inchinando.""",
     choices=[
         choice("n0012", "give", "Pay him: give up your mother's face for the key.",
                "Pagalo: cedi il volto di tua madre in cambio della chiave.", anim=1),
         choice("n0013", "fire", "Boil him off the stones like the impurity he is.",
                "Fallo evaporare dalle pietre come l'impurità che è."),
     ])

node("n0012", C, "backs/ferrik_clerk",
     layers=[layer("layers/clerk/silver_figure"), particles("sparkle")],
     sound=[music("music/ferrik_theme", 25, 35),
            sfx(["sfx/water/brine_bubble"], 1, 25, 35, 0, False)],
     trophy=6,
     eng="""The Clerk laid one cold finger on Ferrik's brow, and something left him, neatly, like a page
     cut from a book with a razor. He knew that he had had a mother. He knew she had sung while she
     worked and that her hands had smelled of flour and lye. Her face was simply not there, a clean
     rectangle of nothing in the gallery of his mind. "Exact change," said the Clerk, and pressed into
     his palm a key of black iron, warm as a living thing. "The reliquary is in the chapel of Saint Oss,
     on the Street of Lamps. Mind the lock; it remembers." Then he poured himself back into the puddle,
     and the puddle dried.""",
     ita="""Il Cancelliere posò un dito freddo sulla fronte di Ferrik, e qualcosa lo lasciò, con
     ordine, come una pagina tagliata da un libro con un rasoio. Sapeva di aver avuto una madre. Sapeva
     che cantava mentre lavorava e che le sue mani odoravano di farina e di lisciva. Il suo volto
     semplicemente non c'era più: un rettangolo pulito di niente nella galleria della sua mente. «Resto
     esatto» disse il Cancelliere, e gli premette nel palmo una chiave di ferro nero, tiepida come una
     cosa viva. «Il reliquiario è nella cappella di Sant'Oss, in via delle Lampade. Attento alla
     serratura: ha memoria.» Poi si versò di nuovo nella pozza, e la pozza si asciugò.""",
     choices=[
         choice("n0015", "key", "Go to the chapel of Saint Oss with the key in your fist.",
                "Va' alla cappella di Sant'Oss con la chiave stretta nel pugno."),
     ])

node("n0013", C, "backs/ferrik_clerk",
     layers=[layer("layers/clerk/silver_figure"), particles("smoke")],
     sound=[music("music/death_toll", 40, 50, loop=False),
            sfx(["sfx/fire/roar", "sfx/water/brine_bubble"], 2, 30, 50, 0, False)],
     dead=dead(ostrel="n0061", soryal="n0131", hemvar="n0139"),
     eng="""Ferrik called the heat up out of the salt and the stones and his own old bones, and the
     Clerk began to boil. It was, technically, a triumph. Quicksilver rises as a vapour when heated, a
     fact Ferrik had taught to a hundred apprentices, usually adding, with a raised finger, that the
     vapour is poison. He remembered the second half of the lesson as the silver cloud wrapped him,
     sweet as cut grass. His hands began to shake. His thoughts came apart like wet paper. The last thing
     he heard was the Clerk's voice, everywhere now, in the fog, in his lungs, very polite: "Debt
     settled, Master Ferrik. With interest." """,
     ita="""Ferrik richiamò il calore dal sale, dalle pietre e dalle sue stesse vecchie ossa, e il
     Cancelliere cominciò a bollire. Fu, tecnicamente, un trionfo. Il mercurio, se scaldato, si leva in
     vapore, un fatto che Ferrik aveva insegnato a cento apprendisti, di solito aggiungendo, con l'indice
     alzato, che quel vapore è veleno. Si ricordò della seconda metà della lezione mentre la nube
     d'argento lo avvolgeva, dolce come erba tagliata. Le mani cominciarono a tremargli. I pensieri gli
     si sfecero come carta bagnata. L'ultima cosa che udì fu la voce del Cancelliere, ovunque ormai,
     nella nebbia, nei suoi polmoni, cortesissima: «Debito saldato, maestro Ferrik. Con gli
     interessi.»""")

node("n0011", C, "backs/ferrik_aqueduct",
     layers=[layer("layers/aqueduct/walkers"), particles("fog")],
     sound=[music("music/cantor_hymn", 20, 30),
            sfx(["sfx/city/footsteps_crowd", "sfx/weather/wind", "sfx/choir/whisper"], 2, 15, 35, 1000, True)],
     eng="""The aqueduct had carried no water for a hundred years, and now it carried people. Ferrik
     walked its dry channel above the salt and met them coming the other way: a baker still in his
     apron, two children holding hands, an old woman carrying a birdcage with no bird. Their eyes were
     open and empty, and the Pale walked with them like a shepherd. They did not see him. They were going
     out onto the flats, where the brine is soft, and they were going quietly. A boy stumbled and did not
     cry. Ferrik, who had always considered compassion a form of imprecise thinking, found that his
     hands had begun to grow hot.""",
     ita="""L'acquedotto non portava acqua da cent'anni, e adesso portava persone. Ferrik ne percorse
     il canale asciutto sopra il sale e le incontrò che venivano in senso contrario: un fornaio ancora
     col grembiule, due bambini per mano, una vecchia con una gabbia senza uccello. Avevano gli occhi
     aperti e vuoti, e il Pallore camminava con loro come un pastore. Non lo vedevano. Andavano verso la
     piana, dove la salamoia è molle, e ci andavano in silenzio. Un bambino inciampò e non pianse.
     Ferrik, che aveva sempre considerato la compassione una forma di pensiero impreciso, si accorse che
     le mani gli si stavano
     scaldando.""",
     choices=[
         choice("n0016", "fire", "Raise a wall of flame between them and the fog.",
                "Innalza un muro di fiamme tra loro e la nebbia.", anim=1),
         choice("n0015", "walk", "Walk past them. The Lantern will save more than you can.",
                "Oltrepassali. La Lanterna ne salverà più di quanti ne possa salvare tu."),
     ])

node("n0014", C, "backs/ferrik_kilns",
     layers=[layer("layers/vault/salamander"), particles("fireflies"), particles("embers")],
     sound=[music("music/ferrik_theme", 25, 35),
            sfx(["sfx/fire/crackle", "sfx/water/drip", "sfx/stone/crumble"], 2, 15, 35, 1500, True)],
     eng="""Beneath the potters' quarter ran the old kiln tunnels, brick throats that had once carried
     heat from furnace to furnace under half the city. Ashkin slid from Ferrik's shoulders and ran ahead,
     and where the salamander passed, the soot on the walls woke into faint red veins, like embers
     breathed on. Ferrik followed the glowing trail through the dark, past collapsed chambers and a kiln
     still full of unfired cups, cold for a century. The Pale could not follow them here; it shrank from
     the warm brick and hissed. After an hour of bent backs and singed sleeves, a ladder rose toward
     lamplight and the smell of old incense.""",
     ita="""Sotto il quartiere dei vasai correvano i vecchi cunicoli delle fornaci, gole di mattoni che
     un tempo portavano il calore da una fornace all'altra sotto mezza città. Ashkin scivolò giù dalle
     spalle di Ferrik e corse avanti, e dove passava la salamandra la fuliggine sui muri si risvegliava
     in deboli vene rosse, come braci su cui qualcuno avesse soffiato. Ferrik seguì la scia luminosa nel
     buio, oltre camere crollate e una fornace ancora piena di tazze mai cotte, fredde da un secolo. Il
     Pallore non poteva seguirli lì sotto: si ritraeva dai mattoni tiepidi, sibilando. Dopo un'ora di
     schiene curve e maniche bruciacchiate, una scala a pioli saliva verso la luce di una lampada e un
     odore di vecchio incenso.""",
     choices=[
         choice("n0015", "climb", "Climb the ladder toward the incense.",
                "Sali la scala verso l'incenso."),
     ])

node("n0015", C, "backs/ferrik_chapel",
     layers=[layer("layers/chapel/reliquary"), particles("dust"), particles("sparkle")],
     sound=[music("music/ferrik_theme", 25, 35),
            sfx(["sfx/city/bell_far", "sfx/wood/creak"], 1, 15, 30, 3000, False)],
     eng="""The chapel of Saint Oss had been a drowned-sailors' chapel when there was still a sea to
     drown in. Now its pews were full of salt and its saint wore a mask of white crust. Behind the altar
     stood the Conclave's reliquary, an iron cabinet the height of a man, with a lock in the shape of a
     closed eye. Through its seams leaked a pale, steady light: the Lens of Brume, cut from a single drop
     of frozen lightning, the heart of the Vigil Lantern, which the Conclave had removed forty nights ago
     for cleaning and never returned. Ferrik considered this fact, and the Conclave, and found he was not
     surprised at all.""",
     ita="""La cappella di Sant'Oss era stata la cappella dei marinai annegati quando c'era ancora un
     mare in cui annegare. Ora i suoi banchi erano pieni di sale e il suo santo portava una maschera di
     crosta bianca. Dietro l'altare stava il reliquiario del Concilio, un armadio di ferro alto quanto un
     uomo, con una serratura a forma di occhio chiuso. Dalle giunture filtrava una luce pallida e
     costante: la Lente di Bruma, tagliata da un'unica goccia di fulmine congelato, il cuore della
     Lanterna della Veglia, che il Concilio aveva rimosso quaranta notti prima per pulirla e mai
     restituito. Ferrik considerò questo fatto, e il Concilio, e scoprì di non esserne affatto
     sorpreso.""",
     choices=[
         choice("n0017", "key", "Open the closed eye with the Clerk's black key.",
                "Apri l'occhio chiuso con la chiave nera del Cancelliere.", need="n0012", excl="1"),
         choice("n0018", "fire", "Melt the lock. Iron has never argued with you for long.",
                "Fondi la serratura. Il ferro non ti ha mai tenuto testa a lungo."),
         choice("Selection", "hand",
                "Send a flare above the chapel roof, and let another carry the night for a while.",
                "Lancia un razzo sopra il tetto della cappella e lascia che qualcun altro porti la notte "
                "per un po'."),
     ])

node("n0016", C, "backs/ferrik_aqueduct",
     layers=[layer("layers/aqueduct/walkers"), particles("embers"), particles("smoke")],
     sound=[music("music/ferrik_theme", 35, 45),
            sfx(["sfx/fire/roar", "sfx/fire/crackle"], 2, 30, 50, 0, True)],
     eng="""Ferrik raised his hands and the aqueduct caught fire. Not the stones, which would have been
     vulgar, but the air above them: a curtain of clean orange flame ran along the channel from arch to
     arch, and the Pale recoiled from it with a sound like a breath drawn through teeth. The walkers
     stopped. The baker blinked. One of the children began, at last, to cry, which Ferrik judged an
     excellent sign. It cost him. When the flame sank he was on his knees, his beard singed, his heart
     beating like a moth against glass, colder than he had ever been. The walkers were going home.
     Ferrik, slowly, went on toward the chapel of Saint Oss.""",
     ita="""Ferrik alzò le mani e l'acquedotto prese fuoco. Non le pietre, che sarebbe stato volgare,
     ma l'aria sopra di esse: una cortina di fiamma arancione e pulita corse lungo il canale da un arco
     all'altro, e il Pallore ne arretrò con un suono simile a un respiro aspirato fra i denti. I
     sonnambuli si fermarono. Il fornaio batté le palpebre. Uno dei bambini cominciò finalmente a
     piangere, e Ferrik lo giudicò un ottimo segno. Gli costò caro. Quando la fiamma si abbassò era in
     ginocchio, la barba strinata, il cuore che batteva come una falena contro il vetro, più freddo di
     quanto fosse mai stato. I sonnambuli tornavano a casa. Ferrik, lentamente, proseguì verso la
     cappella di Sant'Oss.""",
     choices=[
         choice("n0015", "walk", "Go on to the chapel of Saint Oss, leaning on the arches.",
                "Prosegui verso la cappella di Sant'Oss, appoggiandoti agli archi."),
     ])

node("n0017", C, "backs/ferrik_chapel",
     layers=[layer("layers/chapel/reliquary"), particles("sparkle")],
     sound=[music("music/ferrik_theme", 35, 45),
            sfx(["sfx/city/bell_far"], 1, 25, 35, 2500, False)],
     trophy=7,
     eng="""The key turned, and the iron eye opened. Inside, on a cushion of grey velvet, lay the Lens of
     Brume: no larger than a child's fist, clear as an idea, with a thread of trapped lightning coiling in
     its depth. Its light fell on Ferrik's hands and, for a moment, made them young. There was a tag tied
     to it in Conclave script: To be withheld until the city has learned humility. Ferrik read it twice,
     tore it off and dropped it in the salt. He wrapped the Lens in his scarf and held it against his
     chest, where it beat in time with him. Outside, the Brume Tower waited, black against the fog.""",
     ita="""La chiave girò e l'occhio di ferro si aprì. All'interno, su un cuscino di velluto grigio,
     giaceva la Lente di Bruma: non più grande del pugno di un bambino, limpida come un'idea, con un filo
     di fulmine prigioniero che si avvolgeva nelle sue profondità. La sua luce cadde sulle mani di Ferrik
     e per un momento le rese giovani. Vi era legato un cartellino in scrittura del Concilio: Da
     trattenere finché la città non avrà imparato l'umiltà. Ferrik lo lesse due volte, lo strappò e lo
     lasciò cadere nel sale. Avvolse la Lente nella sciarpa e se la strinse al petto, dove pulsava al
     ritmo del suo cuore. Fuori, la Torre di Bruma aspettava, nera contro la nebbia.""",
     choices=[
         choice("n0048", "walk", "Carry the Lens to the Brume Tower.", "Porta la Lente alla Torre di Bruma."),
     ])

node("n0018", C, "backs/ferrik_chapel",
     layers=[layer("layers/chapel/reliquary"), particles("embers")],
     sound=[music("music/ferrik_theme", 25, 35),
            sfx(["sfx/fire/candle_hiss", "sfx/metal/chain"], 2, 20, 40, 500, False)],
     eng="""Ferrik laid both hands on the iron eye and told it, in the old language of the forge, to
     become a liquid. The lock resisted, as the Clerk had warned; it remembered every hand that had ever
     tried it and disliked them all. Ferrik insisted. The iron wept, ran, and dripped hissing onto the
     altar steps, and the cabinet swung open. Inside, the Lens of Brume lay on grey velvet, and across its
     clear face ran a crack as fine as a hair, from the heat. It still shone. It shone unevenly, with a
     faint stutter, like a voice that has been shouting too long. Ferrik wrapped it in his scarf and did
     not look at it again.""",
     ita="""Ferrik posò entrambe le mani sull'occhio di ferro e gli ordinò, nell'antica lingua della
     forgia, di diventare liquido. La serratura resistette, come aveva avvertito il Cancelliere:
     ricordava ogni mano che l'avesse mai tentata e le detestava tutte. Ferrik insistette. Il ferro
     pianse, colò e gocciolò sfrigolando sui gradini dell'altare, e l'armadio si spalancò. All'interno,
     la Lente di Bruma giaceva sul velluto grigio, e sulla sua faccia limpida correva una crepa sottile
     come un capello, per il calore. Brillava ancora. Brillava in modo irregolare, con un lieve
     balbettio, come una voce che ha gridato troppo a lungo. Ferrik la avvolse nella sciarpa e non la
     guardò più.""",
     choices=[
         choice("n0048", "walk", "Take the cracked Lens to the Brume Tower.",
                "Porta la Lente incrinata alla Torre di Bruma."),
     ])

node("n0048", C, "backs/tower_gate",
     layers=[layer("layers/tower/door"), particles("fog"), particles("wind")],
     sound=[music("music/cantor_hymn", 25, 35),
            sfx(["sfx/weather/wind", "sfx/choir/whisper"], 2, 20, 40, 1000, True)],
     eng="""The Brume Tower stood on the last tooth of the cliff, older than the city, built of a black
     stone that did not take salt. At its foot the Pale was thickest, so thick that Ferrik had to push
     through it like a man wading into surf, and it whispered as it parted: small words, forgotten words,
     the names of streets that no longer existed. The great door hung open. From somewhere high above
     came a voice singing a hymn without words, beautiful and terribly patient, the kind of singing that
     makes the listener want to lie down. Ferrik, who had never in his life been told what to want by
     music, set his foot on the first step.""",
     ita="""La Torre di Bruma sorgeva sull'ultimo dente della scogliera, più antica della città,
     costruita con una pietra nera che il sale non intaccava. Ai suoi piedi il Pallore era più fitto,
     tanto fitto che Ferrik dovette aprirsi un varco come chi avanza tra i frangenti, e la nebbia
     sussurrava mentre si apriva: parole piccole, parole dimenticate, nomi di strade che non esistevano
     più. Il grande portone era spalancato. Da qualche parte, molto in alto, una voce cantava un inno
     senza parole, bellissimo e terribilmente paziente, quel genere di canto che fa venire voglia di
     sdraiarsi. Ferrik, che in vita sua non si era mai fatto dire da una musica che cosa volere, posò il
     piede sul primo gradino.""",
     choices=[
         choice("n0019", "climb", "Climb the stair toward the singing.", "Sali la scala verso il canto."),
     ])

node("n0019", C, "backs/tower_stair",
     layers=[layer("layers/tower/salt_wall"), particles("snow")],
     sound=[music("music/cantor_hymn", 30, 40),
            sfx(["sfx/salt/crunch", "sfx/weather/wind"], 1, 20, 35, 500, True)],
     eng="""The stair wound up inside the tower wall, three hundred and twelve steps by the Conclave's
     survey, which Ferrik had always suspected of rounding. With every turn the cold grew. Frost formed on
     the black stone, then salt crystals, feathery and white, then a crust that cracked underfoot like thin
     ice over a grave. The hymn was louder now, and Ferrik felt it reaching into him, gently, looking for
     the warm places to put them out. His fingers had gone numb. Halfway up, where a window looked down on
     the drowned city, the stair was sealed by a wall of white salt, smooth as a closed eyelid, humming
     with the Cantor's voice.""",
     ita="""La scala saliva a spirale dentro il muro della torre, trecentododici gradini secondo il
     rilievo del Concilio, che Ferrik aveva sempre sospettato di arrotondare. A ogni giro il freddo
     cresceva. Sulla pietra nera si formò la brina, poi cristalli di sale, piumosi e bianchi, poi una
     crosta che si incrinava sotto i piedi come ghiaccio sottile su una tomba. L'inno ora era più forte,
     e Ferrik lo sentiva frugargli dentro, con dolcezza, in cerca dei luoghi caldi per spegnerli. Le dita
     gli si erano intorpidite. A metà salita, dove una finestra guardava sulla città annegata, la scala
     era sbarrata da un muro di sale bianco, liscio come una palpebra chiusa, che vibrava della voce del
     Cantore.""",
     choices=[
         choice("n0020", "fire", "Hold the Lens to the salt and pour your fire through it.",
                "Accosta la Lente al sale e versaci attraverso il tuo fuoco.", anim=1,
                need="n0017.n0005;n0018.n0005;n0017.n0016", excl="1"),
         choice("n0021", "fire", "Burn through the wall with what heat you have left.",
                "Brucia il muro con il calore che ti resta."),
         choice("n0020", "walk",
                "The wall is thinner than it should be: someone has already wounded the Cantor tonight. "
                "Push through.",
                "Il muro è più sottile del dovuto: stanotte qualcuno ha già ferito il Cantore. Sfondalo.",
                need="n0117;n0151;n0075", excl="1"),
     ])

node("n0021", C, "backs/tower_stair",
     layers=[layer("layers/tower/salt_wall"), particles("snow"), particles("fog")],
     sound=[music("music/death_toll", 40, 50, loop=False),
            sfx(["sfx/choir/drone"], 1, 35, 50, 0, True)],
     dead=dead(ostrel="n0076", soryal="n0131", hemvar="n0153"),
     eng="""Ferrik set his palms against the salt and called up his fire, and it came, but not enough.
     The wall drank the heat as dry earth drinks rain and gave back only the hymn, closer now, inside his
     ears, inside his teeth. He pushed harder. He gave it the warmth of his hands, then his arms, then his
     chest. Frost climbed his beard. It seemed to him, at the end, that the singing was very kind, and
     that he had been tired for a long time, and that lying down on these cold steps would be the most
     reasonable thing in the world. Reason had always been his weakness. He lay down.""",
     ita="""Ferrik appoggiò i palmi sul sale e richiamò il suo fuoco, e il fuoco venne, ma non
     abbastanza. Il muro bevve il calore come la terra secca beve la pioggia e restituì soltanto l'inno,
     più vicino ora, dentro le orecchie, dentro i denti. Spinse più forte. Gli diede il calore delle
     mani, poi delle braccia, poi del petto. La brina gli risalì la barba. Gli sembrò, alla fine, che
     quel canto fosse molto gentile, che lui fosse stanco da tanto tempo e che sdraiarsi su quei gradini
     freddi fosse la cosa più ragionevole del mondo. La ragione era sempre stata il suo punto debole. Si
     sdraiò.""")

node("n0020", C, "backs/lantern_room",
     layers=[layer("layers/tower/lantern_cage"), layer("layers/tower/keeper"), particles("fog")],
     sound=[music("music/cantor_hymn", 30, 40),
            sfx(["sfx/weather/wind", "sfx/metal/chain"], 2, 20, 35, 1500, True)],
     eng="""The salt gave way with a sound like a sigh, and Ferrik climbed the last steps into the
     lantern room. It was round and bare and bitterly cold, its great windows opening on nothing but
     white. In the centre stood the Vigil Lantern, a cage of black iron taller than a man, empty and dark.
     Beside it, on a stool, sat a blind old woman wrapped in shawls: the keeper, Mother Wick, who turned
     her face to him and smiled. "Fire isn't enough, master of the elements," she said. "It never was.
     The Lantern burns on a name, given freely. Someone has to be forgotten so that the rest can be
     remembered." Below the windows, the Cantor's hymn rose like a tide.""",
     ita="""Il sale cedette con un suono simile a un sospiro, e Ferrik salì gli ultimi gradini fino alla
     stanza della lanterna. Era rotonda, spoglia e gelida, con le grandi finestre aperte sul nulla
     bianco. Al centro stava la Lanterna della Veglia, una gabbia di ferro nero più alta di un uomo,
     vuota e spenta. Accanto, su uno sgabello, sedeva una vecchia cieca avvolta negli scialli: la
     custode, Madre Wick, che volse il viso verso di lui e sorrise. «Il fuoco non basta, maestro degli
     elementi» disse. «Non è mai bastato. La Lanterna arde di un nome, donato liberamente. Qualcuno deve
     essere dimenticato perché il resto possa essere ricordato.» Sotto le finestre l'inno del Cantore
     saliva come una marea.""",
     choices=[
         choice("n0022", "give", "Give the Lantern your name, and let Ferrik of Brand be forgotten.",
                "Dona alla Lanterna il tuo nome, e che Ferrik di Brand sia dimenticato.", anim=1),
         choice("n0023", "fire", "Let Ashkin carry your name into the Lantern's heart, wrapped in fire.",
                "Lascia che Ashkin porti il tuo nome nel cuore della Lanterna, avvolto nel fuoco.",
                anim=1, need="n0005"),
     ])

# The two endings. Either hands the night on or closes it at "final", where the four stories meet; the
# trophy tells which name the Lantern took.
node("n0022", C, "backs/lantern_kindled",
     layers=[layer("layers/ending/ferrik_name"), particles("sparkle")],
     sound=[music("music/ferrik_theme", 30, 40),
            sfx(["sfx/weather/wind", "sfx/metal/chain"], 1, 15, 30, 1500, True)],
     handover=dead(ostrel="n0076", soryal="n0131", hemvar="n0153"),
     trophy=2,
     eng="""Ferrik laid both hands on the cold iron and said his name, all of it, as the Conclave had once
     written it in its rolls before striking it out: Ferrik of Brand, master of the elements, holder of
     the Ember Chair, author of eleven corrections to the old texts. The cage drank it the way dry sand
     drinks water. He felt it go, a piece at a time, and observed each loss with professional interest:
     first the titles, which he found he did not miss, then Brand, then the rest. Mother Wick caught his
     elbow as his knees gave way. "There," she said kindly. "Now nobody will ever be able to correct
     you." He opened his mouth to object, and found that he no longer knew in whose name he would be
     doing it.""",
     ita="""Ferrik posò entrambe le mani sul ferro freddo e pronunciò il suo nome, tutto intero, come il
     Concilio lo aveva scritto un tempo nei suoi albi prima di cancellarlo: Ferrik di Brand, maestro
     degli elementi, titolare della cattedra delle Braci, autore di undici correzioni ai testi antichi.
     La gabbia lo bevve come la sabbia asciutta beve l'acqua. Lo sentì andarsene un pezzo alla volta, e
     osservò ogni perdita con interesse professionale: prima i titoli, che scoprì di non rimpiangere, poi
     Brand, poi il resto. Madre Wick lo prese per il gomito mentre le ginocchia gli cedevano. «Ecco» disse
     con gentilezza. «Adesso nessuno potrà più correggerti.» Lui aprì la bocca per obiettare, e scoprì di
     non sapere più a nome di chi l'avrebbe fatto.""",
     choices=[
         choice("final", "wait", "Sit down on the keeper's stool and wait for the dawn.",
                "Siediti sullo sgabello della custode e aspetta l'alba."),
     ])

node("n0023", C, "backs/lantern_kindled",
     layers=[layer("layers/ending/ferrik_ashkin"), particles("embers")],
     sound=[music("music/ferrik_theme", 35, 45),
            sfx(["sfx/fire/roar", "sfx/fire/crackle"], 2, 25, 45, 0, True)],
     handover=dead(ostrel="n0076", soryal="n0131", hemvar="n0153"),
     trophy=5,
     eng="""Ashkin uncoiled from his neck and looked at him with eyes of molten glass, and Ferrik, who had
     lectured for forty years without losing his place, found that he had nothing to say. So he
     whispered his name to the salamander, as one entrusts a formula to the only student worth having.
     Ashkin took it in its mouth like a live coal, climbed into the iron cage and coiled itself around
     the ember-stone. It did not come out again. The cage began to glow, dull red, then orange, then
     forge-white, and the room grew warm. "Fire and a name," said Mother Wick. "You were nearly right,
     master." Ferrik no longer remembered what he had been right about; the
     salamander remembered it for him.""",
     ita="""Ashkin si srotolò dal suo collo e lo guardò con gli occhi di vetro fuso, e Ferrik, che per
     quarant'anni aveva tenuto lezione senza mai perdere il filo, scoprì di non avere niente da dire.
     Così sussurrò il suo nome alla salamandra, come si affida una formula all'unico allievo che ne sia
     degno. Ashkin lo prese in bocca come un tizzone acceso, si arrampicò nella gabbia di ferro e si
     avvolse attorno alla pietra di brace. Non ne uscì più. La gabbia cominciò a brillare, rosso spento,
     poi arancione, poi bianco di forgia, e nella stanza si fece caldo. «Fuoco e un nome» disse Madre
     Wick. «Avevi quasi ragione, maestro.» Ferrik non ricordava più su che cosa avesse avuto ragione; la
     salamandra, guardandolo dalla fiamma, lo ricordava al posto suo.""",
     choices=[
         choice("final", "fire", "Warm your hands at the Lantern and wait for the dawn.",
                "Scaldati le mani alla Lanterna e aspetta l'alba."),
     ])
