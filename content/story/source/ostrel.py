"""OSTREL, the assassin: second person, present tense, short cold sentences, counting."""

from story import node, choice, layer, particles, music, sfx, dead

C = "Ostrel"

node("n0099", C, "backs/ostrel_harbour",
     layers=[layer("layers/harbour/hulls"), layer("layers/harbour/runner"), particles("fog")],
     sound=[music("music/ostrel_theme", 30, 40),
            sfx(["sfx/wood/hull_groan", "sfx/weather/wind", "sfx/water/drip", "sfx/tavern/chatter"], 2, 15, 35, 1000, True)],
     eng="""Midnight in the stranded fleet. The hulls lean in the mud like drunks holding each other up,
     and you move between them without a sound. Forty nights without the Lantern. You count them the way
     you count everything: exits, hands, heartbeats. The runner finds you under the keel of the Merrow
     Widow. She is twelve, maybe, and she will not meet your eyes. She gives you a purse and a name.
     Mother Wick. The keeper of the Vigil Lantern. Tonight. Then she is gone into the fog. You weigh the
     purse. Too heavy. Heavy purses mean someone is afraid. You do not like it when the Guild is
     afraid.""",
     ita="""Mezzanotte nella flotta arenata. Gli scafi pendono nel fango come ubriachi che si reggono a
     vicenda, e tu ti muovi fra loro senza un suono. Quaranta notti senza la Lanterna. Le conti come conti
     ogni cosa: uscite, mani, battiti. La staffetta ti trova sotto la chiglia della Vedova di Merrow. Ha
     dodici anni, forse, e non ti guarda negli occhi. Ti consegna una borsa e un nome. Madre Wick. La
     custode della Lanterna della Veglia. Stanotte. Poi sparisce nella nebbia. Soppesi la borsa. Troppo
     pesante. Le borse pesanti vogliono dire che qualcuno ha paura. Non ti piace quando la Gilda ha
     paura.""",
     choices=[
         choice("n0060", "walk", "Go to the Ninth Hull, where the Guild meets, and ask questions.",
                "Va' al Nono Scafo, dove si riunisce la Gilda, e fa' domande."),
         choice("n0061", "knife", "Do the job. Head straight for the Brume Tower.",
                "Fa' il lavoro. Dritta alla Torre di Bruma."),
         choice("n0062", "walk", "Stop at the chandlers' row first. They owe you a favour.",
                "Passa prima dalla via dei candelai. Ti devono un favore."),
     ])

node("n0060", C, "backs/ostrel_ninth_hull",
     layers=[layer("layers/guild/candle_table"), particles("smoke")],
     sound=[music("music/ostrel_theme", 25, 35),
            sfx(["sfx/wood/hull_groan", "sfx/fire/candle_hiss"], 2, 15, 30, 2000, True)],
     trophy=12,
     eng="""The Ninth Hull has no name painted on it. That is how you know it. You knock twice on the
     rudder, wait, knock once. Inside, beneath a ceiling of ribs, the Quiet Guild sits in the dark: seven
     shapes at a table, one candle, no faces. Guildmaster Vell speaks without turning. "You're early,
     Ostrel. Doubts?" You say nothing. Saying nothing is a skill. On the table lies the Guild's ledger,
     open, every contract the Guild has ever taken, every knife that took it. Your name is in there, on
     the first page, in a child's hand. You were nine. You notice the man beside Vell wears salt on his
     sleeves. Fresh salt. From the flats.""",
     ita="""Il Nono Scafo non ha nessun nome dipinto sopra. È così che lo riconosci. Bussi due volte sul
     timone, aspetti, bussi una volta. Dentro, sotto un soffitto di costole, la Gilda Silente siede al
     buio: sette sagome attorno a un tavolo, una candela, nessun volto. Vell, il maestro della Gilda,
     parla senza voltarsi. «Sei in anticipo, Ostrel. Dubbi?» Non dici niente. Non dire niente è un'arte.
     Sul tavolo
     c'è il registro della Gilda, aperto: ogni contratto che la Gilda abbia mai accettato, ogni coltello che
     l'ha eseguito. Il tuo nome è lì dentro, alla prima pagina, scritto con una grafia da bambina.
     Avevi nove anni. Noti che l'uomo accanto a Vell ha del sale sulle maniche. Sale fresco. Delle
     piane.""",
     choices=[
         choice("n0063", "talk", "Ask Vell who is paying for the keeper's death.",
                "Chiedi a Vell chi paga per la morte della custode."),
         choice("n0064", "walk", "Nod, pocket the purse, and leave.", "Annuisci, intasca la borsa ed esci."),
     ])

node("n0063", C, "backs/ostrel_ninth_hull",
     layers=[layer("layers/guild/candle_table"), particles("smoke")],
     sound=[music("music/ostrel_theme", 30, 40),
            sfx(["sfx/fire/candle_hiss", "sfx/choir/whisper"], 2, 20, 35, 1000, False)],
     eng=""""Who pays?" you ask. The candle flame leans. Nobody asks that. Vell laughs softly, and the man
     with salt on his sleeves laughs with him, and his laugh goes on a little too long, like an echo in a
     well. "The one who sings," Vell says. "He wants the Lantern dark for good, and the old woman is the
     only one who knows how to light it. He pays in quiet, Ostrel. A quiet city. No more names, no more
     debts, no more ledgers. Think of it." The salt-sleeved man turns his head toward you. His eyes are
     white, both of them, like a boiled fish. Seven shapes. One candle. Two doors. You count.""",
     ita="""«Chi paga?» chiedi. La fiamma della candela si piega. Nessuno lo chiede mai. Vell ride piano,
     e l'uomo con il sale sulle maniche ride con lui, e la sua risata dura un po' troppo, come un'eco in
     un pozzo. «Quello che canta» dice Vell. «Vuole la Lanterna spenta per sempre, e la vecchia è l'unica
     che sappia riaccenderla. Paga con il silenzio, Ostrel. Una città silenziosa. Niente più nomi, niente più
     debiti, niente più registri. Pensaci.» L'uomo dalle maniche di sale volta la testa verso di te. Ha
     gli occhi bianchi, tutti e due, come un pesce bollito. Sette sagome. Una candela. Due porte.
     Conti.""",
     choices=[
         choice("n0071", "knife", "Put out the candle and go for Vell.", "Spegni la candela e avventati su Vell.",
                anim=1),
         choice("n0064", "walk", "Smile, take the coin, and back out slowly.",
                "Sorridi, prendi la moneta ed esci piano, all'indietro."),
     ])

node("n0064", C, "backs/ostrel_harbour",
     layers=[layer("layers/harbour/hulls"), particles("fog"), particles("rain")],
     sound=[],
     eng="""You back out into the fog with the purse in your coat and seven silences behind you. Nobody
     follows. That is worse than being followed. The coins clink when you walk, so you stop and wrap them
     in a rag, one by one, and while you do it you find one that is not a coin. It is a disc of white salt
     pressed with a face: an open mouth, singing. You throw it into the mud. It does not sink. Above the
     hulls the Brume Tower shows black through the fog, and there is nowhere left to go but up. You tell
     yourself it is only a job. You have told yourself that before.""",
     ita="""Esci all'indietro nella nebbia con la borsa nel cappotto e sette silenzi alle spalle. Nessuno
     ti segue. È peggio che essere seguiti. Le monete tintinnano quando cammini, così ti fermi e le
     avvolgi in uno straccio, una per una, e mentre lo fai ne trovi una che non è una moneta. È un disco
     di sale bianco con impresso un volto: una bocca aperta, che canta. Lo getti nel fango. Non affonda.
     Sopra gli scafi la Torre di Bruma si staglia nera nella nebbia, e non resta altro posto dove andare
     se non in alto. Ti dici che è solo un lavoro. Te lo sei già detto altre volte.""",
     choices=[
         choice("n0061", "walk", "Make for the cliff road and the tower.",
                "Dirigiti alla strada della scogliera e alla torre."),
     ])

node("n0071", C, "backs/ostrel_ninth_hull",
     layers=[layer("layers/guild/ledger"), particles("dust")],
     sound=[music("music/ostrel_theme", 35, 45),
            sfx(["sfx/wood/hull_groan", "sfx/metal/chain"], 1, 30, 45, 0, False)],
     eng="""You pinch the candle out and the Ninth Hull goes black. Dark is where you live. Seven
     heartbeats, you count them, and one of them is Vell's, slow and proud. You reach it. The fight is
     short and ugly and there is no pleasure in it. When you strike a match, Vell is on the floor and the
     others are gone, all but the salt-sleeved man, who is no longer a man, only a heap of wet white
     crystals in the shape of a coat. The ledger lies open on the table. Your name, first page, in a
     child's hand. The match burns down to your fingers. You do not feel it.""",
     ita="""Spegni la candela fra le dita e il Nono Scafo piomba nel buio. Il buio è casa tua. Sette
     battiti, li conti, e uno di questi è quello di Vell, lento e superbo. Lo raggiungi. Lo scontro è
     breve e brutto, e non ci trovi alcun piacere. Quando accendi un fiammifero, Vell è a terra e gli
     altri sono
     spariti, tutti tranne l'uomo dalle maniche di sale, che non è più un uomo ma soltanto un mucchio di
     cristalli bianchi e bagnati a forma di cappotto. Il registro è aperto sul tavolo. Il tuo
     nome, prima pagina, grafia da bambina. Il fiammifero si consuma fino alle dita. Non lo senti.""",
     choices=[
         choice("n0072", "fire", "Hold the match to the first page.",
                "Avvicina il fiammifero alla prima pagina.", anim=1),
         choice("n0061", "walk", "Leave the ledger. Names don't matter tonight.",
                "Lascia il registro. Stanotte i nomi non contano."),
     ])

node("n0072", C, "backs/ostrel_ninth_hull",
     layers=[layer("layers/guild/ledger"), particles("embers"), particles("smoke")],
     sound=[music("music/ostrel_theme", 30, 40),
            sfx(["sfx/fire/roar", "sfx/fire/crackle", "sfx/wood/creak"], 2, 25, 50, 0, True)],
     eng="""The first page catches. Your name curls, blackens, and is gone, and with it the nine-year-old
     who wrote it, the debt, the Guild's claim on your hands. You feel lighter, and emptier, the way a
     house feels after a funeral. The fire spreads to the second page, the third. You let it. Contracts,
     debts, sixty years of quiet murders go up in a yellow flame that lights the ribs of the Ninth Hull
     like the inside of a whale. When you walk out, the hull is burning behind you and the fog is pink
     with it. For the first time in your life no one owns you. You are not sure yet what that means.""",
     ita="""La prima pagina prende fuoco. Il tuo nome si accartoccia, annerisce e scompare, e con lui la
     bambina di nove anni che l'ha scritto, il debito, il diritto della Gilda sulle tue mani. Ti senti
     più leggera, e più vuota, come si sente una casa dopo un funerale. Il fuoco passa alla seconda
     pagina, alla terza. Lo lasci fare. Contratti, debiti, sessant'anni di omicidi silenziosi salgono in
     una fiamma gialla che illumina le costole del Nono Scafo come l'interno di una balena. Quando esci,
     lo scafo brucia alle tue spalle e la nebbia ne è tinta di rosa. Per la prima volta in vita tua
     nessuno ti possiede. Non sai ancora che cosa significhi.""",
     choices=[
         choice("n0061", "walk", "Walk toward the tower with nobody's coin in your pocket.",
                "Cammina verso la torre senza la moneta di nessuno in tasca."),
     ])

node("n0062", C, "backs/ostrel_chandlers",
     layers=[layer("layers/chandlers/windows"), particles("smoke"), particles("fog")],
     sound=[music("music/cantor_hymn", 20, 30),
            sfx(["sfx/fire/candle_hiss", "sfx/metal/chain", "sfx/choir/whisper"], 2, 15, 35, 1500, True)],
     eng="""The chandlers' row smells of hot fat and lye, and tonight it smells of something else under
     that, sweet and wrong. Every window is lit. Every chandler is working, at midnight, in silence,
     dipping wicks into vats and drawing out candles whiter than any tallow you know. Old Maddock, who
     owes you a life, stands at his door with a candle in each hand and does not recognise you. His lips
     move. He is humming. You know the tune; you have heard it in the fog these forty nights. Behind him
     a trapdoor stands open, and a hoist rope runs down into the cellar, creaking under a slow, heavy
     weight.""",
     ita="""La via dei candelai odora di grasso caldo e di lisciva, e stanotte, sotto, odora anche
     d'altro, qualcosa di dolce e sbagliato. Ogni finestra è accesa. Ogni candelaio lavora, a mezzanotte,
     in silenzio: immerge stoppini nei tini e ne estrae candele più bianche di qualunque sego tu conosca.
     Il vecchio Maddock, che ti deve la vita, è sulla soglia con una candela per mano e non ti
     riconosce. Muove le labbra. Canticchia. Conosci quella melodia: l'hai sentita nella nebbia per
     quaranta notti. Dietro di lui c'è una botola aperta, e la fune di un paranco scende nella cantina,
     cigolando sotto un carico lento e pesante.""",
     choices=[
         choice("n0067", "descend", "Slip past Maddock and go down into the cellar.",
                "Sgusciagli accanto e scendi in cantina."),
         choice("n0061", "walk", "Leave him to his song. Take the cliff road.",
                "Lascialo al suo canto. Prendi la strada della scogliera."),
     ])

node("n0067", C, "backs/ostrel_cellar",
     layers=[layer("layers/chandlers/vats"), particles("smoke"), particles("fireflies")],
     sound=[music("music/cantor_hymn", 30, 40),
            sfx(["sfx/water/brine_bubble", "sfx/metal/chain", "sfx/fire/candle_hiss"], 3, 20, 40, 500, True)],
     eng="""The cellar is a cathedral of vats. Steam, fat, the light of a hundred white candles set in
     rows like a congregation. The hoist rope runs down to the biggest vat, and what it lowers is a man,
     wrapped in sailcloth, eyes open, humming. You see, then, what the candles are made of, and whose
     tallow, and why the fog has been so hungry. Someone up the stairs slams the trapdoor. A bolt slides
     home. The chandlers are coming down the other stair, slow, all together, candles in their hands,
     singing now, not humming. The rope swings beside you. Above the vat, a narrow hatch to the street.
     Below, the white wax shivers like skin.""",
     ita="""La cantina è una cattedrale di tini. Vapore, grasso, la luce di cento candele bianche
     disposte in file come una congregazione. La fune del paranco scende fino al tino più grande, e ciò
     che cala è un uomo, avvolto in una tela da vela, gli occhi aperti, che canticchia. Capisci allora di
     che cosa sono fatte le candele, e di chi è quel sego, e perché la nebbia è stata così affamata.
     Qualcuno in cima alle scale sbatte la botola. Un chiavistello scatta. I candelai scendono dall'altra
     scala, lenti, tutti insieme, le candele in mano, e adesso cantano, non canticchiano più. La fune
     oscilla accanto a te. Sopra il tino, una botola stretta sulla strada. Sotto, la cera bianca freme
     come pelle.""",
     choices=[
         choice("n0069", "climb", "Cut the man free, grab the rope and climb for the hatch.",
                "Libera l'uomo, afferra la fune e arrampicati verso la botola.", anim=1),
         choice("n0068", "knife", "Stand your ground and fight them on the vat's rim.",
                "Resta dove sei e combattili sul bordo del tino."),
     ])

node("n0068", C, "backs/ostrel_cellar",
     layers=[layer("layers/chandlers/vats"), particles("smoke")],
     sound=[music("music/death_toll", 40, 50, loop=False),
            sfx(["sfx/choir/drone", "sfx/water/brine_bubble"], 2, 30, 45, 0, True)],
     dead=dead(soryal="n0098", ferrik="n0001", hemvar="n0134"),
     eng="""There are eleven of them and they do not feel your knife. You cut and they keep singing. You
     cut again and a chandler opens his arms and takes the blade in his chest like a gift and pushes,
     gently, and the rim of the vat is behind your heels, and then it isn't. The wax closes over you warm
     as a bath. It fills your ears, and the song comes in with it, soft, so soft, and you find that you
     cannot remember the name of the street you were born on, or the runner's face, or your own. You
     count your heartbeats. Seven. Four. One. The candles burn very white tonight.""",
     ita="""Sono undici e non sentono il tuo coltello. Tagli e continuano a cantare. Tagli ancora e un
     candelaio apre le braccia e accoglie la lama nel petto come un dono, e spinge, piano, e il bordo del
     tino è dietro i tuoi talloni, e poi non c'è più. La cera si chiude su di te, calda come un bagno. Ti
     riempie le orecchie, e con lei entra il canto, dolce, così dolce, e scopri di non ricordare il nome
     della strada in cui sei nata, né il viso della staffetta, né il tuo. Conti i battiti. Sette.
     Quattro. Uno. Stanotte le candele ardono bianchissime.""")

node("n0280", C, "backs/ostrel_cellar",
     layers=[layer("layers/chandlers/hoist"), particles("fog")],
     sound=[music("music/ostrel_theme", 25, 35, delay=1500),
            sfx(["sfx/metal/chain", "sfx/wood/creak"], 2, 25, 40, 0, False)],
     eng="""Air. Somebody is hauling on the hoist rope, and you are on the end of it, dripping wax,
     coughing up song. A small hand wipes your eyes. It is the runner, the girl from the harbour, braced
     against the crank with her whole weight. "You gave me a coin once," she says, as if that explains
     anything. Maybe it does. Below, the chandlers stand around the vat looking up, faces blank, candles
     guttering. The hatch bangs open onto the street and cold fog rolls in like mercy. You are shaking.
     You cannot stop. You have been dead for a moment, and death was warm, and it sang, and you will not
     forget that.""",
     ita="""Aria. Qualcuno tira la fune del paranco, e tu sei appesa all'estremità, grondante di cera, a
     tossire canto. Una piccola mano ti pulisce gli occhi. È la staffetta, la ragazzina del porto,
     puntellata contro l'argano con tutto il suo peso. «Una volta mi hai dato una moneta» dice, come se
     questo spiegasse qualcosa. Forse lo spiega. Sotto, i candelai stanno attorno al tino e guardano in
     su, i volti vuoti, le candele che tremolano. La botola si spalanca sulla strada e la nebbia fredda
     entra rotolando come una grazia. Tremi. Non riesci a smettere. Sei stata morta per un momento, e la
     morte era calda, e cantava, e questo non lo dimenticherai.""",
     choices=[
         choice("n0069", "climb", "Climb out into the street with the girl.",
                "Esci in strada con la ragazzina."),
     ])

node("n0069", C, "backs/ostrel_rooftops",
     layers=[layer("layers/city/roofline"), particles("fog"), particles("wind")],
     sound=[music("music/ostrel_theme", 30, 40),
            sfx(["sfx/weather/wind", "sfx/city/bell_far"], 2, 20, 40, 2000, True)],
     trophy=14,
     eng="""You come up through the hatch into the street and keep climbing, gutter, sill, roof, because
     the ground is not safe tonight. Behind you the chandlers' song rises and falls and does not follow.
     From the ridge of the roofs the whole of Ossmouth lies under you, drowned in white, with here and
     there a lit window like a coin at the bottom of a well. Your hands are slick with wax. You scrape
     them on the slates until they bleed, and it feels clean. The Brume Tower is close from up here.
     Between you and it run the roofs of the old town, and then a cistern stair down into the dark under
     the cliff.""",
     ita="""Sbuchi in strada dalla botola e continui a salire, grondaia, davanzale, tetto, perché
     stanotte a terra non si è al sicuro. Dietro di te il canto dei candelai sale e scende e non ti
     segue. Dal
     colmo dei tetti tutta Ossmouth giace sotto di te, annegata nel bianco, con qua e là una finestra
     accesa come una moneta sul fondo di un pozzo. Hai le mani viscide di cera. Le sfreghi sulle tegole
     finché sanguinano, e ti sembra una cosa pulita. Da quassù la Torre di Bruma è vicina. Fra te e lei
     corrono i tetti della città vecchia, e poi una scala di cisterna che scende nel buio sotto la
     scogliera.""",
     choices=[
         choice("n0066", "descend", "Run the roofs and take the cistern stair under the cliff.",
                "Corri sui tetti e prendi la scala della cisterna sotto la scogliera."),
         choice("n0065", "climb", "Go straight for the tower and climb its outer wall.",
                "Punta dritta alla torre e scalane il muro esterno."),
     ])

node("n0061", C, "backs/ostrel_cliff_road",
     layers=[layer("layers/city/tower_far"), particles("fog")],
     sound=[music("music/ostrel_theme", 25, 35),
            sfx(["sfx/weather/wind", "sfx/choir/whisper", "sfx/salt/crunch"], 2, 15, 35, 1000, True)],
     eng="""The cliff road climbs toward the Brume Tower in long switchbacks, and the Pale lies on it like
     milk in a saucer. You walk through it with your scarf over your mouth, counting. Twelve steps, a
     bend. Twelve, a bend. Once, a voice in the fog says your name, the real one, the one from before the
     Guild, and you stop dead and wait with the knife out, and nobody comes. The tower is close now:
     black stone, a door at the top of a stair, a dead lantern. Two ways in for someone like you. The
     outer wall, rough and salt-bitten, a long climb in the wind. Or the cistern tunnels that run under
     the cliff and into the tower's roots.""",
     ita="""La strada della scogliera sale verso la Torre di Bruma in lunghi tornanti, e il Pallore vi
     ristagna come latte in un piattino. La attraversi con la sciarpa sulla bocca, contando. Dodici
     passi, una curva. Dodici, una curva. Una volta, una voce nella nebbia pronuncia il tuo nome, quello
     vero, quello di prima della Gilda, e ti fermi di colpo e aspetti con il coltello in pugno, e non
     arriva nessuno. La torre ormai è vicina: pietra nera, una porta in cima a una scalinata, una
     lanterna spenta. Due modi di entrare, per una come te. Il muro esterno, ruvido e morso dal sale, una
     lunga arrampicata nel vento. Oppure le gallerie della cisterna, che corrono sotto la scogliera fino
     alle radici della torre.""",
     choices=[
         choice("n0065", "climb", "Climb the outer wall.", "Scala il muro esterno."),
         choice("n0066", "descend", "Take the cistern tunnels.", "Prendi le gallerie della cisterna."),
     ])

node("n0065", C, "backs/ostrel_wall",
     layers=[layer("layers/tower/outer_wall"), particles("wind"), particles("fog")],
     sound=[music("music/death_toll", 40, 50, loop=False),
            sfx(["sfx/weather/wind_howl", "sfx/stone/crumble"], 2, 35, 55, 0, True)],
     dead=dead(soryal="n0131", ferrik="n0048"),
     eng="""The wall is good for the first hundred feet. Salt-bitten stone, deep joints, a rhythm: hand,
     foot, breathe. Then the wind comes up off the flats, and it is not wind. It is the song, pushing, and
     it gets under your fingers the way water gets under a door. A handhold crumbles to white powder. You
     have fallen before. You know how to fall: loose, rolling, away from the stone. There is nowhere to
     roll. The last thing you count is the windows going past, four, five, six, and you think, with great
     clarity, that the Guild will write the word closed next to your name, in red, and that no one will
     ask who paid.""",
     ita="""Per i primi trenta metri il muro è buono. Pietra morsa dal sale, giunture profonde, un ritmo:
     mano, piede, respiro. Poi dalla piana sale il vento, e non è vento. È il canto, che spinge, e ti si
     infila sotto le dita come l'acqua sotto una porta. Un appiglio si sbriciola in polvere bianca. Sei
     già caduta altre volte. Sai come si cade: morbida, rotolando, lontano dalla pietra. Non c'è spazio
     per rotolare. L'ultima cosa che conti sono le finestre che ti sfilano accanto, quattro, cinque, sei,
     e pensi, con grande lucidità, che la Gilda scriverà la parola «chiuso» accanto al tuo nome, in rosso, e
     che nessuno chiederà chi ha pagato.""")

node("n0066", C, "backs/ostrel_cistern",
     layers=[layer("layers/cistern/carvings"), particles("dust")],
     sound=[music("music/ostrel_theme", 20, 30),
            sfx(["sfx/water/drip", "sfx/salt/crunch"], 2, 20, 35, 800, True)],
     eng="""The cistern tunnels are older than the city. Water used to run here; now the floor is a crust
     of salt that crunches like sugar, and your footsteps come back to you from the dark a moment late.
     You walk by touch. Your fingers find carvings on the wall: little lanterns, hundreds of them, each
     with a name cut beneath it, worn almost smooth. Keepers, you think. Every keeper the tower ever had.
     The newest carving is fresh, the stone still sharp. No name under it yet. Ahead, a line of warm
     light under a door, and the smell of tea and old wool. Somebody is awake down here, and somebody is
     expecting company.""",
     ita="""Le gallerie della cisterna sono più antiche della città. Un tempo qui scorreva l'acqua; ora
     il pavimento è una crosta di sale che scricchiola come zucchero, e i tuoi passi ti ritornano dal buio
     con un attimo di ritardo. Cammini a tentoni. Le dita trovano delle incisioni sul muro: piccole
     lanterne, centinaia, ognuna con sotto un nome, consumato fin quasi a sparire. Custodi, pensi.
     Tutti i custodi che la torre abbia mai avuto. L'incisione più recente è fresca, la pietra ancora
     tagliente. Sotto, ancora nessun nome. Più avanti, una linea di luce calda sotto una porta, e odore di
     tè e di lana vecchia. Qualcuno è sveglio, quaggiù, e qualcuno aspetta visite.""",
     choices=[
         choice("n0073", "walk", "Open the door.", "Apri la porta."),
     ])

node("n0073", C, "backs/ostrel_keeper",
     layers=[layer("layers/keeper/kettle"), layer("layers/tower/keeper"), particles("smoke")],
     sound=[music("music/ostrel_theme", 20, 30),
            sfx(["sfx/kettle/simmer", "sfx/fire/crackle"], 2, 20, 35, 0, True)],
     eng="""The room is small and warm and full of shawls. A kettle mutters on a brazier. Mother Wick
     sits by it, blind, her white eyes turned to the door as you open it, and she smiles as if you were a
     grandchild late for supper. "There you are, dear. The Guild sends its best, then. Sit, if you like.
     Or don't." She pours two cups. Her hands do not shake. "I know what you're for. I've known for forty
     nights. Before you do it, though, you ought to know what the Lantern burns on, because once I'm gone,
     nobody will." The knife is in your hand. You do not remember drawing it. Three steps between you.
     You count them twice.""",
     ita="""La stanza è piccola, calda e piena di scialli. Un bollitore borbotta su un braciere. Madre
     Wick vi siede accanto, cieca, gli occhi bianchi rivolti alla porta mentre la apri, e sorride come se
     fossi una nipote in ritardo per la cena. «Eccoti, cara. La Gilda manda il meglio che ha, dunque.
     Siediti, se vuoi. O no.» Versa due tazze. Le sue mani non tremano. «So a cosa servi. Lo so da
     quaranta notti. Prima di farlo, però, dovresti sapere di che cosa arde la Lanterna, perché quando me
     ne sarò andata non lo saprà più nessuno.» Hai il coltello in mano. Non ricordi di averlo estratto.
     Tre passi fra voi. Li conti due volte.""",
     choices=[
         choice("n0074", "knife", "Do what you were paid to do.", "Fa' ciò per cui sei stata pagata."),
         choice("n0075", "give", "Put the knife on the table and sit down.",
                "Posa il coltello sul tavolo e siediti.", anim=1),
         choice("n0075", "talk", "Tell her who paid the Guild, and watch her face.",
                "Dille chi ha pagato la Gilda, e guarda il suo viso.", anim=1,
                need="n0060.n0063", excl="0"),
     ])

node("n0074", C, "backs/ostrel_keeper",
     layers=[layer("layers/keeper/kettle"), particles("fog")],
     sound=[music("music/death_toll", 40, 50, loop=False),
            sfx(["sfx/choir/drone"], 1, 30, 45, 1500, True)],
     dead=dead(),
     eng="""It is quick. You are good at quick. Mother Wick sets down her cup before the knife arrives,
     as if to be tidy, and she does not cry out. For a moment nothing happens. Then the kettle stops
     muttering. The brazier goes grey. Above you, through all the stone of the tower, you hear the
     Lantern's iron cage creak as if something had sat down in it, and the singing outside grows, and
     grows, and comes in under the door like water. It fills the room. It fills you. The last keeper of
     the Vigil Lantern lies at your feet, and you understand, too late, that you were the next one.""",
     ita="""È rapido. Sei brava nelle cose rapide. Madre Wick posa la tazza prima che arrivi il coltello,
     come per non fare disordine, e non grida. Per un momento non succede nulla. Poi il bollitore smette di
     borbottare. Il braciere diventa grigio. Sopra di te, attraverso tutta la pietra della torre, senti la
     gabbia di ferro della Lanterna scricchiolare come se qualcosa vi si fosse seduto, e il canto là fuori
     cresce, e cresce, ed entra da sotto la porta come acqua. Riempie la stanza. Riempie te. L'ultima
     custode della Lanterna della Veglia giace ai tuoi piedi, e capisci, troppo tardi, che la prossima
     saresti stata tu.""")

node("n0075", C, "backs/ostrel_keeper",
     layers=[layer("layers/keeper/kettle"), layer("layers/tower/keeper"), particles("embers")],
     sound=[music("music/ostrel_theme", 25, 35),
            sfx(["sfx/kettle/simmer", "sfx/fire/crackle"], 2, 20, 35, 0, True)],
     trophy=13,
     eng="""You put the knife on the table. It is the hardest thing you have done with your hands. Mother
     Wick nods as if you had passed a test she did not care much about, and pushes a cup toward you. "The
     Lantern burns on a name," she says. "A true one, given freely. The flame eats it, and the world
     forgets it, and for a hundred years the fog remembers to stay away. I gave mine when I was twenty.
     Nobody has called me by it since, not even me." She sips her tea. "I'm too old to give another. It
     has to be someone who still has one." Above, the tower stair waits in the dark. You pick up your
     knife, but only to put it away.""",
     ita="""Posi il coltello sul tavolo. È la cosa più difficile che tu abbia mai fatto con le mani.
     Madre Wick annuisce come se avessi superato una prova di cui non le importava granché, e ti spinge
     davanti una tazza. «La Lanterna arde di un nome» dice. «Un nome vero, donato liberamente. La fiamma
     lo divora, il mondo lo dimentica, e per cent'anni la nebbia si ricorda di stare alla larga. Io ho
     dato il mio a vent'anni. Da allora nessuno mi ha più chiamata così, nemmeno io.» Sorseggia il tè.
     «Sono troppo vecchia per darne un altro. Deve farlo qualcuno che ne abbia ancora uno.» Sopra, la scala
     della torre attende nel buio. Riprendi il coltello, ma solo per rimetterlo via.""",
     choices=[
         choice("n0076", "climb", "Climb the tower stair.", "Sali la scala della torre."),
     ])

node("n0076", C, "backs/tower_stair",
     layers=[layer("layers/tower/footprints"), particles("snow")],
     sound=[music("music/cantor_hymn", 25, 35),
            sfx(["sfx/salt/crunch", "sfx/weather/wind"], 2, 15, 30, 500, True)],
     eng="""The stair winds up inside the wall of the tower, and you climb it in the dark, one hand on the
     stone. Three hundred steps, more or less. You count them anyway. The cold grows with every turn, a
     wet cold that smells of the sea that isn't there anymore, and salt feathers the walls. The song is
     everywhere now: in the stone, in your knees, in the bone behind your ear. It tells you that you are
     tired, that you have always been tired, that no one will ever ask you to count again. You have heard
     sweeter lies from better liars. Halfway up, a window opens on the white city, and someone has left
     footprints in the frost.""",
     ita="""La scala sale a spirale dentro il muro della torre, e tu la sali al buio, una mano sulla
     pietra. Trecento gradini, più o meno. Li conti lo stesso. A ogni giro il freddo cresce, un freddo
     umido che odora del mare che non c'è più, e il sale ricopre i muri di piume. Ormai il canto è
     ovunque: nella pietra, nelle ginocchia, nell'osso dietro l'orecchio. Ti dice che sei stanca, che lo
     sei sempre stata, che nessuno ti chiederà mai più di contare. Hai sentito bugie più dolci da
     bugiardi migliori. A metà salita, una finestra si apre sulla città bianca, e qualcuno ha lasciato
     delle impronte nella brina.""",
     choices=[
         choice("n0077", "climb", "Keep climbing, counting every step aloud.",
                "Continua a salire, contando ad alta voce ogni gradino."),
         choice("n0077", "walk", "Climb without counting. Nobody owns your steps now.",
                "Sali senza contare. Ora i tuoi passi non sono di nessuno.", need="n0072", excl="0"),
     ])

node("n0077", C, "backs/lantern_room",
     layers=[layer("layers/tower/lantern_cage"), layer("layers/tower/cantor"), particles("fog")],
     sound=[music("music/cantor_hymn", 35, 45),
            sfx(["sfx/weather/wind", "sfx/choir/drone"], 2, 20, 40, 1000, True)],
     eng="""The lantern room is round and bitter cold, its windows full of fog. In the centre stands the
     Vigil Lantern, a cage of black iron, empty and dark. Beside it, a stool, a folded shawl, a cup of tea
     gone cold, and on the iron someone has chalked four words in a shaky hand: A NAME, GIVEN FREELY. The
     singing presses at the glass. In the white beyond the windows stands a shape: a tall man in a
     drowned priest's robes, eyes closed, mouth open, singing the sea back. The Cantor of Salt. He does
     not look at you. You have two names. The one the Guild wrote down in a child's hand, and the one from
     before. Only one of them is yours to give.""",
     ita="""La stanza della lanterna è rotonda e gelida, le finestre piene di nebbia. Al centro sta la
     Lanterna della Veglia, una gabbia di ferro nero, vuota e spenta. Accanto, uno sgabello, uno scialle
     piegato, una tazza di tè ormai fredda, e sul ferro qualcuno ha scritto col gesso quattro parole con
     mano tremante: UN NOME, DONATO LIBERAMENTE. Il canto preme contro i vetri. Nel bianco oltre le
     finestre c'è una sagoma: un uomo alto in vesti di prete annegato, gli occhi chiusi, la bocca aperta,
     che canta per richiamare il mare. Il Cantore del Sale. Non ti guarda. Tu hai due nomi. Quello che la
     Gilda ha scritto con una grafia da bambina, e quello di prima. Solo uno dei due è tuo, e
     puoi donarlo.""",
     choices=[
         choice("n0078", "give", "Give the Lantern the name from before, the one nobody has said in years.",
                "Dona alla Lanterna il nome di prima, quello che nessuno pronuncia da anni.", anim=1),
         choice("n0079", "fire",
                "Give it the name the Guild wrote down, now that it belongs to nobody but you.",
                "Donale il nome che ha scritto la Gilda, ora che non appartiene a nessuno se non a te.",
                anim=1, need="n0071.n0072;n0060.n0075"),
     ])

# The two endings: which of her two names the Lantern took. Either hands the night on or closes it at
# "final", where the four stories meet.
node("n0078", C, "backs/lantern_kindled",
     layers=[layer("layers/ending/ostrel_before"), particles("fog")],
     sound=[music("music/ostrel_theme", 25, 35),
            sfx(["sfx/weather/wind", "sfx/choir/whisper"], 1, 15, 30, 1500, True)],
     handover=dead(soryal="n0131", ferrik="n0048", hemvar="n0153"),
     trophy=0,
     eng="""You put your hand on the iron. It is colder than the stone of the wall. You have not said the
     name in twenty-two years; you count them. You say it now, once, quietly, the way your mother said it
     across a kitchen, and it leaves you like a breath on a window. The cage takes it. For one heartbeat
     you know exactly who you are: a girl with bare feet on warm boards, a smell of bread, a door. Then
     the door closes. You are standing in a cold room with your hand on the iron, and you do not know
     what you have given, only that it was yours. Your hands are steady. You count your heartbeats. They
     are still there.""",
     ita="""Posi la mano sul ferro. È più freddo della pietra del muro. Sono ventidue anni che non
     pronunci quel nome: li conti. Lo dici adesso, una volta sola, piano, come lo diceva tua madre da un
     capo all'altro della cucina, e ti lascia come un respiro su un vetro. La gabbia lo prende. Per un
     battito sai esattamente chi sei: una bambina a piedi nudi su assi tiepide, un odore di pane, una
     porta. Poi la porta si chiude. Sei in piedi in una stanza fredda, con la mano sul ferro, e non sai
     che cosa hai dato, sai soltanto che era tuo. Le mani non ti tremano. Conti i battiti. Ci sono
     ancora.""",
     choices=[
         choice("final", "wait", "Sit by the cold window and count the heartbeats until dawn.",
                "Siediti accanto alla finestra fredda e conta i battiti fino all'alba."),
     ])

node("n0079", C, "backs/lantern_kindled",
     layers=[layer("layers/ending/ostrel_guild"), particles("embers")],
     sound=[music("music/ostrel_theme", 30, 40),
            sfx(["sfx/fire/crackle", "sfx/weather/wind"], 2, 20, 35, 0, True)],
     handover=dead(soryal="n0131", ferrik="n0048", hemvar="n0153"),
     trophy=15,
     eng="""You give it the name the Guild gave you: the knife's name, the one on the first page in a
     child's hand, the one Vell said when there was work. You say it the way you would put down a blade,
     without ceremony. The cage takes it, and with it goes everything that was ever paid for under it:
     the contracts, the purses, the men in doorways, the years of quiet. You feel it leave your hands
     first. They are only hands now. The name from before stays where it is, behind your teeth, warm, and
     for the first time since you were nine you say it to yourself, very softly, just to hear it. Nobody
     in Ossmouth will remember Ostrel the knife. You will not miss her.""",
     ita="""Doni alla Lanterna il nome che ti ha dato la
     Gilda: il nome del coltello, quello scritto alla prima
     pagina con una grafia da bambina, quello che Vell pronunciava quando c'era del lavoro. Lo dici come
     poseresti una lama, senza cerimonie. La gabbia lo prende, e con lui se ne va tutto ciò che sotto
     quel nome è stato pagato: i contratti, le borse, gli uomini sulle soglie, gli anni di silenzio. Le
     prime a sentirlo andare via sono le mani. Adesso sono soltanto mani. Il nome di prima resta dov'è,
     dietro i
     denti, caldo, e per la prima volta da quando avevi nove anni lo dici a te stessa, piano piano, solo
     per sentirlo. Nessuno a Ossmouth si ricorderà di Ostrel, il coltello. A te non mancherà.""",
     choices=[
         choice("final", "walk", "Go to the window and wait for the dawn, owned by no one.",
                "Va' alla finestra e aspetta l'alba, senza padroni."),
     ])
