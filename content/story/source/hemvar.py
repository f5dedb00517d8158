"""HEMVAR, the bard: first person, present tense, talking to the reader as to an audience."""

from story import node, choice, layer, particles, music, sfx, dead

C = "Hemvar"

node("n0134", C, "backs/hemvar_tavern", circular=True,
     layers=[layer("layers/tavern/crowd"), layer("layers/tavern/lamps"), particles("smoke")],
     sound=[music(["music/hemvar_theme", "music/tavern_reel"], 25, 35),
            sfx(["sfx/tavern/chatter", "sfx/tavern/mugs", "sfx/fire/crackle", "sfx/tavern/dog"], 3, 15, 35,
                800, True)],
     eng="""Friends, you find me where you always find me: the Drowned Bell, corner table, lute across my
     knees, one string short of respectable. The fire is low and the room is full, because nobody in
     Ossmouth wants to be alone on the fortieth night of the dark. Fishers, salt-cutters, a widow in black
     nets by the window, a dog asleep under the bar. Outside, the Pale leans on the shutters. And here is
     my confession, before we begin: I have heard the song in the fog, friends. The one they say the
     Cantor sings. And it is the most beautiful thing I have ever heard, and I would very much like to
     answer it.""",
     ita="""Amici, mi trovate dove mi trovate sempre: alla Campana Annegata, tavolo d'angolo, liuto sulle
     ginocchia, a una corda dalla rispettabilità. Il fuoco è basso e la sala è piena, perché nessuno a
     Ossmouth vuole restare solo nella quarantesima notte di buio. Pescatori, tagliatori di sale, una
     vedova avvolta in reti nere accanto alla finestra, un cane addormentato sotto il bancone. Fuori, il
     Pallore si appoggia alle imposte. Ed ecco la mia confessione, prima di cominciare: l'ho sentito,
     amici, il canto nella nebbia. Quello che dicono canti il Cantore. Ed è la cosa più bella che abbia
     mai udito, e mi piacerebbe moltissimo rispondergli.""",
     choices=[
         choice("n0135", "sing", "Tune up and play the Ballad of the Drowned Bell for the room.",
                "Accorda il liuto e suona per la sala la Ballata della Campana Annegata."),
         choice("n0136", "talk", "Take your cup to the widow in the black nets.",
                "Porta il tuo boccale alla vedova avvolta nelle reti nere."),
         choice("n0137", "climb", "Climb to the attic, where the fog gets in through the roof.",
                "Sali in soffitta, dove la nebbia entra dal tetto."),
         choice("n0138", "talk", "Ask the room what they know of the Cantor.",
                "Chiedi alla sala che cosa sa del Cantore.", need="n0135;n0136"),
         choice("n0139", "walk", "Sling the lute on your back and walk out toward the Brume Tower.",
                "Mettiti il liuto in spalla e incamminati verso la Torre di Bruma."),
         choice("demo", "run", "Take the coast road out of Ossmouth tonight, and never come back.",
                "Prendi stanotte la strada della costa, via da Ossmouth, e non tornare mai più."),
     ])

node("n0135", C, "backs/hemvar_tavern",
     layers=[layer("layers/tavern/crowd"), layer("layers/tavern/lute"), particles("smoke")],
     sound=[music("music/tavern_reel", 30, 40),
            sfx(["sfx/lute/pluck", "sfx/tavern/mugs"], 2, 20, 35, 0, True)],
     eng="""I play the Ballad of the Drowned Bell, because it is the song this tavern is named for and
     because everybody knows the chorus, even the ones who pretend not to. It is about a bell that rang
     under the sea for a sailor's wife, and it is sad, and it is long, and my missing string makes it
     sadder. By the third verse the fishers are tapping their cups. By the fourth the widow at the window
     has turned her head. The fog at the shutters seems to lean closer, to listen. I could stop here,
     friends, on a sweet note, and buy myself a drink with the applause. Or I could take them all into the
     chorus.""",
     ita="""Suono la Ballata della Campana Annegata, perché è la canzone da cui la taverna prende il nome
     e perché tutti conoscono il ritornello, anche quelli che fingono di no. Parla di una campana che
     suonava sotto il mare per la moglie di un marinaio, ed è triste, ed è lunga, e la mia corda mancante
     la rende più triste ancora. Alla terza strofa i pescatori battono i boccali. Alla quarta la vedova
     alla finestra ha voltato la testa. La nebbia alle imposte sembra farsi più vicina, per ascoltare.
     Potrei fermarmi qui, amici, su una nota dolce, e pagarmi da bere con gli applausi. Oppure potrei
     trascinarli tutti nel ritornello.""",
     choices=[
         choice("n0140", "sing", "Stand on the bench and lead them all into the chorus.",
                "Sali sulla panca e trascinali tutti nel ritornello.", anim=1),
         choice("n0134", "wait", "End on the sweet note and take your drink.",
                "Chiudi sulla nota dolce e prenditi da bere."),
     ])

node("n0140", C, "backs/hemvar_tavern",
     layers=[layer("layers/tavern/crowd"), layer("layers/tavern/lamps"), particles("embers")],
     sound=[music("music/tavern_reel", 40, 50),
            sfx(["sfx/tavern/chorus", "sfx/tavern/dog", "sfx/tavern/mugs"], 3, 25, 45, 0, True)],
     trophy=8,
     eng="""I climb onto the bench, and I sing the chorus the way it was meant to be sung, badly and loud,
     and the Drowned Bell comes with me. Fishers, salt-cutters, the barman with his rag, the dog under the
     bar, howling. Forty voices, rough as rope, and for the length of that chorus nobody in this room is
     alone and nobody is afraid. At the shutters the fog pulls back, I swear it, a hand's breadth, like a
     cat from a fire. When it ends, there is a silence full of breathing. Then everyone is laughing and
     pounding my back, and I have more drinks than hands. I keep the sound of it, friends. I will need
     it.""",
     ita="""Salgo sulla panca e canto il ritornello come va cantato, male e a squarciagola, e la Campana
     Annegata viene con me. Pescatori, tagliatori di sale, il taverniere con il suo strofinaccio, il cane
     sotto il bancone, che ulula. Quaranta voci, ruvide come cime da ormeggio, e per tutta la durata di
     quel ritornello nessuno in questa sala è solo e nessuno ha paura. Alle imposte la nebbia si ritira,
     lo giuro, di un palmo, come un gatto davanti al fuoco. Quando finisce c'è un silenzio pieno di
     respiri. Poi ridono tutti e mi battono sulla schiena, e ho più boccali che mani. Quel suono me lo
     tengo, amici. Mi servirà.""",
     choices=[
         choice("n0134", "wait", "Sit back down, hoarse and happy.", "Torna a sederti, rauco e felice."),
     ])

node("n0136", C, "backs/hemvar_widow",
     layers=[layer("layers/tavern/widow"), particles("smoke")],
     sound=[music("music/hemvar_theme", 20, 30),
            sfx(["sfx/tavern/chatter", "sfx/fire/crackle"], 1, 10, 25, 0, True)],
     eng="""The widow of the nets wears her grief the old way, black fishing nets over her shoulders,
     knotted with shells. She does not look up when I sit. "You're the singer," she says. "My Aldo went
     out on the flats twelve nights ago. Walked out with the fog, smiling. They say the Cantor sings to
     the ones he takes. Sing to him for me. Sing him back." She pushes a purse across the table. It is
     heavy, and it clinks, and through its neck I see silver, a great deal of it, more than a widow of the
     nets should have. The coins are cold. Colder than the room. Colder than coins have any right to
     be.""",
     ita="""La vedova delle reti porta il lutto all'antica, reti da pesca nere sulle spalle, annodate con
     conchiglie. Non alza lo sguardo quando mi siedo. «Tu sei il cantore» dice. «Il mio Aldo è uscito
     sulle piane dodici notti fa. Se n'è andato con la nebbia, sorridendo. Dicono che il Cantore canti
     per quelli che si prende. Canta per lui, per me. Riportalo indietro cantando.» Spinge una borsa sul
     tavolo. È pesante, tintinna, e dall'imboccatura vedo dell'argento, moltissimo, più di quanto
     dovrebbe averne una vedova delle reti. Le monete sono fredde. Più fredde della stanza. Più fredde di
     quanto delle monete abbiano il diritto di essere.""",
     choices=[
         choice("n0141", "give", "Push the silver back, and sing for Aldo for nothing.",
                "Restituiscile l'argento e canta per Aldo senza chiedere niente.", anim=1),
         choice("n0142", "take", "Take the purse. A singer has to eat.",
                "Prendi la borsa. Anche un cantore deve mangiare."),
     ])

node("n0141", C, "backs/hemvar_widow",
     layers=[layer("layers/tavern/salt_coins"), particles("sparkle")],
     sound=[music("music/hemvar_theme", 30, 40),
            sfx(["sfx/lute/pluck"], 1, 25, 35, 0, False)],
     trophy=11,
     eng="""I push the purse back. "Keep it," I say. "Songs for the dead are free. House rule." And I
     sing for Aldo, softly, a little thing I make up as I go: a man walking on the salt, a light behind
     him, his wife's voice calling him by name. The widow closes her eyes. When I finish, she opens the
     purse and tips it out on the table, and it is not silver at all. It is salt, pressed into the shape of
     coins, each one stamped with an open, singing mouth. She stares at it. "He gave me these," she
     whispers. "A man in the fog. He said they'd buy my Aldo back." Her hands are shaking. So are
     mine.""",
     ita="""Le restituisco la borsa. «Tienila» dico. «Le canzoni per i morti sono gratis. Regola della
     casa.» E canto per Aldo, piano, una cosetta che invento lì per lì: un uomo che cammina sul sale, una
     luce dietro di lui, la voce di sua moglie che lo chiama per nome. La vedova chiude gli occhi. Quando
     finisco, apre la borsa e la rovescia sul tavolo, e non è affatto argento. È sale, pressato a forma
     di monete, ognuna con impressa una bocca aperta che canta. Lei lo fissa. «Me le ha date lui»
     sussurra. «Un uomo nella nebbia. Ha detto che mi avrebbero ricomprato il mio Aldo.» Le tremano le
     mani. Anche a me.""",
     choices=[
         choice("n0134", "wait", "Go back to your corner, with a new verse in your head.",
                "Torna al tuo angolo, con una strofa nuova in testa."),
     ])

node("n0142", C, "backs/hemvar_widow",
     layers=[layer("layers/tavern/salt_coins"), particles("fog")],
     sound=[music("music/cantor_hymn", 20, 30),
            sfx(["sfx/choir/whisper"], 1, 20, 30, 2000, True)],
     eng="""I take the purse. I am a practical man, friends, and a lute does not string itself. I promise
     her a song for Aldo tomorrow, when my voice is rested, and she nods and goes back to the window, and I
     slip the purse inside my coat. It is cold against my ribs. It stays cold. Over the next hour I notice
     that I cannot remember the name of the inn where I was born, and then the tune of my mother's
     lullaby, and then, for a terrible minute, the words of the Ballad of the Drowned Bell, which I have
     sung a thousand times. When I open the purse, there is only salt inside, and it is humming.""",
     ita="""Prendo la borsa. Sono un uomo pratico, amici, e un liuto non si incorda da solo. Le prometto
     una canzone per Aldo domani, quando avrò la voce riposata, e lei annuisce e torna alla finestra, e io
     faccio scivolare la borsa dentro il cappotto. È fredda contro le costole. Resta fredda. Nell'ora che
     segue mi accorgo di non ricordare il nome della locanda in cui sono nato, poi la melodia della
     ninnananna di mia madre, e poi, per un minuto terribile, le parole della Ballata della Campana
     Annegata, che ho cantato mille volte. Quando apro la borsa, dentro c'è soltanto sale, e
     canticchia.""",
     choices=[
         choice("n0134", "fire", "Throw the salt in the fire and go back to your table, shaken.",
                "Getta il sale nel fuoco e torna al tuo tavolo, scosso."),
     ])

node("n0137", C, "backs/hemvar_attic",
     layers=[layer("layers/attic/rafters"), particles("fog"), particles("fireflies")],
     sound=[music("music/hemvar_theme", 20, 30),
            sfx(["sfx/wood/creak", "sfx/weather/wind", "sfx/choir/whisper"], 2, 15, 30, 1500, True)],
     eng="""The attic of the Drowned Bell is where the barman keeps broken chairs and the roof keeps its
     secrets. Tonight the fog has found the gaps between the slates and come in, and it hangs among the
     rafters in long white skeins, like wool on a spinning wheel. It is singing, very faintly. Not the
     Cantor's song, friends, something smaller, something that sounds almost lost. I put out a hand and a
     thread of fog wraps itself around my finger, cool and fine and strong, humming a note I have never
     heard a string make. My lute has one string missing. I have spent three years looking for the right
     one. I think I have found it.""",
     ita="""La soffitta della Campana Annegata è il posto dove il taverniere tiene le sedie rotte e il
     tetto tiene i suoi segreti. Stanotte la nebbia ha trovato le fessure fra le tegole ed è entrata, e
     pende fra le travi in lunghe matasse bianche, come lana su un filatoio. Canta, debolissima. Non il
     canto del Cantore, amici: qualcosa di più piccolo, qualcosa che suona quasi smarrito. Tendo una mano
     e un filo di nebbia mi si avvolge attorno al dito, fresco, sottile e forte, e vibra di una nota che
     non ho mai sentito fare a una corda. Al mio liuto manca una corda. Sono tre anni che cerco quella
     giusta. Credo di averla trovata.""",
     choices=[
         choice("n0143", "sing", "Spin the fog into strings and restring your lute.",
                "Fila la nebbia in corde e incorda di nuovo il liuto.", anim=1),
         choice("n0134", "descend", "Leave the fog to the rafters and go back down.",
                "Lascia la nebbia alle travi e torna giù."),
     ])

node("n0143", C, "backs/hemvar_attic",
     layers=[layer("layers/tavern/lute"), particles("fireflies"), particles("sparkle")],
     sound=[music("music/hemvar_theme", 35, 45),
            sfx(["sfx/lute/fog_chord"], 1, 30, 40, 500, False)],
     eng="""I spin it between my palms the way my grandmother spun flax, and the fog lets me. Three
     strings, pale as moonlight, each humming its own lost note. I put them on the lute, tune them by ear,
     and play one chord. The attic fills with a sound I cannot describe to you, friends, though describing
     things is my trade: like a voice remembering its own name after a long illness. The fog in the
     rafters stops singing to listen. Then it drifts, gently, out through the gaps in the roof, and I am
     alone with the best lute in Ossmouth. It is cold to the touch. I suspect it always will be.""",
     ita="""La filo fra i palmi come mia nonna filava il lino, e la nebbia si lascia filare. Tre corde,
     pallide come la luna, ognuna con la sua nota smarrita. Le monto sul liuto, le accordo a orecchio e
     suono un accordo. La soffitta si riempie di un suono che non so descrivervi, amici, anche se
     descrivere le cose è il mio mestiere: come una voce che ritrova il proprio nome dopo una lunga
     malattia. La nebbia fra le travi smette di cantare per ascoltare. Poi scivola via, piano, dalle
     fessure del tetto, e io resto solo con il miglior liuto di Ossmouth. È freddo al tatto. Sospetto che
     lo sarà sempre.""",
     choices=[
         choice("n0134", "descend", "Go back down to the tavern with your new strings.",
                "Torna giù nella taverna con le corde nuove."),
     ])

node("n0138", C, "backs/hemvar_tavern",
     layers=[layer("layers/tavern/crowd"), particles("smoke")],
     sound=[],
     eng="""I ask the room about the Cantor, and the room goes quiet, the way rooms do when you name the
     thing everybody is thinking about. Then old Gannet, who cut salt for sixty years, clears his throat.
     "He was the chaplain at the lighthouse," he says, "in my grandfather's day. When the sea started
     going, he took the harbour choir down into the chapel to sing it back. The sea went anyway. The
     chapel went under the salt with all of them inside. They say he's still singing. They say he never
     learned to stop." Gannet drinks. "They say the Lantern was lit to keep his song off the city. Now
     it's out. Work it out, singer." """,
     ita="""Chiedo alla sala che cosa sa del Cantore, e la sala si zittisce, come fanno le sale quando
     nomini la cosa
     a cui stanno pensando tutti. Poi il vecchio Gannet, che ha tagliato sale per sessant'anni, si
     schiarisce la gola. «Era il cappellano del faro» dice, «ai tempi di mio nonno. Quando il mare
     cominciò ad andarsene, portò il coro del porto giù nella cappella, a richiamarlo cantando. Il mare se
     ne andò lo stesso. La cappella finì sotto il sale con tutti dentro. Dicono che canti ancora. Dicono
     che non abbia mai imparato a smettere.» Gannet beve. «Dicono che la Lanterna l'abbiano accesa per
     tenere il suo canto lontano dalla città. Ora è spenta. Fatti due conti, cantore.»""",
     choices=[
         choice("n0134", "give", "Thank Gannet and buy him another.", "Ringrazia Gannet e offrigli un altro giro."),
     ])

node("n0139", C, "backs/hemvar_streets",
     layers=[layer("layers/streets/walkers"), particles("fog")],
     sound=[music("music/cantor_hymn", 30, 40),
            sfx(["sfx/city/footsteps_crowd", "sfx/choir/whisper", "sfx/weather/wind"], 2, 20, 40, 500, True)],
     eng="""Out in the streets the Pale is thick enough to lean on. I walk up toward the Brume Tower with
     my lute on my back and my collar turned up, and I am not alone. All around me, in ones and twos, the
     people of Ossmouth are walking the other way: down toward the flats, in their nightclothes, with open
     eyes and quiet faces, humming. A girl with a rag doll. A constable still wearing his helmet. They
     step around me as if I were a post. The Cantor's song is so loud here that I can feel it in the wood
     of the lute, as if the instrument wanted to join in. I could try to stop them. Or I could follow
     them.""",
     ita="""Fuori, per le strade, il Pallore è così fitto che ci si potrebbe appoggiare. Salgo verso la
     Torre di Bruma con il liuto in spalla e il bavero alzato, e non sono solo. Tutt'intorno a me, alla
     spicciolata, la gente di Ossmouth cammina nel senso opposto: giù verso le piane, in camicia da
     notte, con
     gli occhi aperti e i volti tranquilli, canticchiando. Una bambina con una bambola di pezza. Una
     guardia con ancora l'elmo in testa. Mi girano attorno come se fossi un paletto. Qui il canto del
     Cantore è così forte che lo sento nel legno del liuto, come se lo strumento volesse unirsi al coro.
     Potrei provare a fermarli. Oppure potrei seguirli.""",
     choices=[
         choice("n0144", "sing", "Stand in the middle of the street and sing them back.",
                "Piantati in mezzo alla strada e riportali indietro cantando."),
         choice("n0145", "walk", "Fall in with the walkers and see where the song leads.",
                "Unisciti a chi cammina e guarda dove porta il canto."),
     ])

node("n0144", C, "backs/hemvar_streets",
     layers=[layer("layers/streets/walkers"), particles("fog")],
     sound=[music("music/cantor_hymn", 30, 40),
            sfx(["sfx/city/footsteps_crowd", "sfx/lute/pluck"], 2, 20, 35, 0, True)],
     eng="""I plant my feet in the middle of the Street of Ropes, swing the lute round, and open my mouth.
     The first note comes out thin. The Cantor's song swallows it like the sea swallows a pebble. A
     constable walks through my chorus without blinking. I have played to rough rooms, friends, drunk
     rooms, rooms that threw things. I have never played to a room that did not know I was there. I need
     something stronger than one cracked voice. I think of the Drowned Bell singing with me, forty voices
     rough as rope. I think of the attic, and the cold strings. My hand is on the lute. The walkers keep
     walking.""",
     ita="""Pianto i piedi in mezzo a via dei Cordai, giro il liuto davanti e apro la bocca. La prima
     nota esce sottile. Il canto del Cantore la inghiotte come il mare inghiotte un sassolino. Una guardia
     attraversa il mio ritornello senza battere ciglio. Ho suonato per sale difficili, amici, sale
     ubriache, sale che tiravano oggetti. Non ho mai suonato per una sala che non si accorgesse nemmeno di me.
     Mi serve qualcosa di più forte di una voce incrinata. Penso alla Campana Annegata che cantava con me,
     quaranta voci ruvide come cime. Penso alla soffitta, e alle corde fredde. Ho la mano sul liuto. Chi
     cammina continua a camminare.""",
     choices=[
         choice("n0146", "sing",
                "Play the fog-strings and sing the tavern's chorus as loud as forty men.",
                "Suona le corde di nebbia e canta il ritornello della taverna forte come quaranta uomini.",
                anim=1, need="n0143.n0140", excl="1"),
         choice("n0147", "sing", "Sing anyway, with what voice you have.",
                "Canta lo stesso, con la voce che hai."),
     ])

node("n0146", C, "backs/hemvar_streets",
     layers=[layer("layers/streets/waking"), particles("sparkle"), particles("fog")],
     sound=[music("music/hemvar_theme", 40, 50),
            sfx(["sfx/lute/fog_chord", "sfx/tavern/chorus"], 2, 30, 45, 0, False)],
     eng="""The fog-strings ring, and the chorus of the Drowned Bell comes out of me with forty voices in
     it, I swear, forty, the barman's bass and the dog's howl and all. The street stops. The girl with the
     rag doll blinks, looks at her bare feet on the cold cobbles, and starts to cry for her mother. The
     constable takes off his helmet and stares at it. Up and down the Street of Ropes people are waking,
     confused, ashamed, alive, and the Pale draws back from them hissing like a kettle taken off the fire.
     I keep playing until my fingers bleed. Then I point them home, and I turn toward the tower, and I am
     shaking with joy.""",
     ita="""Le corde di nebbia risuonano, e il ritornello della Campana Annegata mi esce di bocca con
     quaranta voci dentro, lo giuro, quaranta, il basso del taverniere e l'ululato del cane e tutto il
     resto. La strada si ferma. La bambina con la bambola di pezza batte le palpebre, si guarda i piedi
     nudi sul selciato freddo e comincia a piangere chiamando la mamma. La guardia si toglie l'elmo e lo
     fissa. Su e giù per via dei Cordai la gente si risveglia, confusa, vergognosa, viva, e il Pallore si
     ritira sibilando come un bollitore tolto dal fuoco. Continuo a suonare finché non mi sanguinano le
     dita. Poi li rimando a casa, mi volto verso la torre, e tremo di gioia.""",
     choices=[
         choice("n0150", "walk", "Go on up to the Brume Tower.", "Prosegui verso la Torre di Bruma."),
     ])

node("n0147", C, "backs/hemvar_streets",
     layers=[layer("layers/streets/walkers"), particles("fog")],
     sound=[music("music/hemvar_theme", 25, 35),
            sfx(["sfx/lute/pluck", "sfx/city/footsteps_crowd"], 2, 15, 30, 0, True)],
     eng="""I sing anyway. What else does a singer have? My voice cracks on the high notes and the missing
     string leaves a hole in every chord. The Cantor's song rolls over me like a wave over a rock. And
     still, friends, still: the girl with the rag doll stops. Just her. She looks at me, and her eyes
     clear a little, and she says, "That's the wrong tune," in a small, offended voice, the way children
     do. I take her hand and walk her to the nearest lit door and bang on it until someone takes her in.
     One. Out of hundreds. I tell myself it counts. I walk on toward the tower.""",
     ita="""Canto lo stesso. Che altro ha un cantore? La voce mi si incrina sulle note alte e la corda
     mancante lascia un buco in ogni accordo. Il canto del Cantore mi passa sopra come un'onda sopra uno
     scoglio. Eppure, amici, eppure: la bambina con la bambola di pezza si ferma. Lei sola. Mi guarda, gli
     occhi le si schiariscono un poco, e dice: «Questa è la melodia sbagliata», con una vocetta offesa,
     come fanno i bambini. La prendo per mano, la porto alla prima porta illuminata e busso finché
     qualcuno non la fa entrare. Una. Su centinaia. Mi dico che conta. Proseguo verso la torre.""",
     choices=[
         choice("n0150", "walk", "Walk on toward the tower.", "Prosegui verso la torre."),
     ])

node("n0145", C, "backs/hemvar_brine",
     layers=[layer("layers/flats/walkers"), layer("layers/tower/cantor"), particles("fog")],
     sound=[music("music/cantor_hymn", 40, 50),
            sfx(["sfx/choir/drone", "sfx/water/brine_bubble"], 2, 25, 45, 0, True)],
     eng="""I fall in with the walkers, just to see, I tell myself, just to know the end of the story. We
     go down the Street of Ropes and through the old sea gate and out onto the salt, and the song is so
     beautiful out here that I stop being afraid of it. It tells me about the sea. The real sea, green and
     loud, the way it was before anyone in Ossmouth was born. It tells me I could sing with it forever. My
     feet are wet. The crust is getting soft. Ahead, in the white, a tall figure in a priest's robes
     stands with his arms open, conducting, and every one of the walkers is singing now. Even me.""",
     ita="""Mi unisco a chi cammina, solo per vedere, mi dico, solo per sapere come va a finire la
     storia. Scendiamo per via dei Cordai, passiamo la vecchia porta del mare e usciamo sul sale, e
     quaggiù il canto è così bello che smetto di averne paura. Mi parla del mare. Del mare vero, verde e
     rumoroso, com'era prima che chiunque a Ossmouth fosse nato. Mi dice che potrei cantare con lui per
     sempre. Ho i piedi bagnati. La crosta si fa molle. Davanti, nel bianco, una figura alta in vesti da
     prete sta a braccia aperte e dirige, e adesso cantano tutti quelli che camminano. Anch'io.""",
     choices=[
         choice("n0148", "sing", "Keep singing. It is so beautiful.", "Continua a cantare. È così bello."),
         choice("n0150", "run",
                "Remember the widow's salt coins, bite your tongue until it bleeds, and run for the tower.",
                "Ricorda le monete di sale della vedova, morditi la lingua fino al sangue e corri verso la "
                "torre.", need="n0141", excl="0"),
     ])

node("n0148", C, "backs/hemvar_brine",
     layers=[layer("layers/tower/cantor"), particles("fog"), particles("snow")],
     sound=[music("music/death_toll", 40, 50, loop=False),
            sfx(["sfx/choir/drone"], 1, 40, 55, 0, True)],
     dead=dead(ostrel="n0073", soryal="n0131", ferrik="n0048"),
     eng="""I keep singing. Friends, I wish I could tell you I fought it, that I remembered a chorus or a
     name and broke free like a hero in a ballad. I don't. It is the best music I have ever made. The brine
     rises to my knees, my waist, my chest, and I sing harmony to the Cantor of Salt with my whole heart,
     and I forget the Drowned Bell, and the lute on my back, and the name my mother gave me, one word at a
     time, like coins dropping through a hole in a pocket. The last thing I forget is the tune. And then
     there is only the sea that isn't there, and I am part of it.""",
     ita="""Continuo a cantare. Amici, vorrei potervi dire che lotto, che mi ricordo un ritornello o un
     nome e mi libero come l'eroe di una ballata. Non è così. È la musica più bella che abbia mai fatto.
     La salamoia mi sale alle ginocchia, alla vita, al petto, e io faccio la seconda voce al Cantore del
     Sale con tutto il cuore, e dimentico la Campana Annegata, e il liuto sulla schiena, e il nome che mi
     ha dato mia madre, una parola alla volta, come monete che cadono da una tasca bucata. L'ultima cosa
     che dimentico è la melodia. E poi c'è soltanto il mare che non c'è, e io ne faccio parte.""")

node("n0150", C, "backs/tower_gate",
     layers=[layer("layers/tower/door"), layer("layers/tower/cantor"), particles("fog")],
     sound=[music("music/cantor_hymn", 35, 45),
            sfx(["sfx/choir/drone", "sfx/weather/wind"], 2, 20, 40, 0, True)],
     eng="""The Brume Tower stands on the last tooth of the cliff, and its great door is open, and in
     front of it, in the fog, someone is waiting for me. He is tall and thin and wears the rotted robes of
     a chaplain, and salt grows on him like lichen on a gravestone. His eyes are closed. His mouth is
     open. The song comes out of him without breath, without pause, and it is even more beautiful close
     up. The Cantor of Salt. He stops singing. The silence is enormous. Then he holds out one driftwood
     hand to me, palm up, the way one musician invites another to take the next verse. He wants an
     answer, friends. He wants a duet.""",
     ita="""La Torre di Bruma sorge sull'ultimo dente della scogliera, e il suo grande portone è aperto,
     e lì davanti, nella nebbia, qualcuno mi aspetta. È alto e magro e porta le vesti marcite di un
     cappellano, e il sale gli cresce addosso come il lichene su una lapide. Ha gli occhi chiusi. La bocca
     aperta. Il canto gli esce senza fiato, senza pause, e da vicino è ancora più bello. Il Cantore del
     Sale. Smette di cantare. Il silenzio è immenso. Poi mi tende una mano di legno sbiancato, col palmo
     in su, come un musicista ne invita un altro a prendere la strofa successiva. Vuole una risposta,
     amici. Vuole un duetto.""",
     choices=[
         choice("n0151", "sing", "Take his hand and answer him in his own song.",
                "Prendigli la mano e rispondigli con il suo stesso canto.", anim=1,
                need="n0143.n0140;n0141.n0138"),
         choice("n0152", "run", "Duck past him and run up the stair while he waits for you.",
                "Passagli sotto il braccio e corri su per le scale mentre ti aspetta."),
     ])

node("n0151", C, "backs/tower_gate",
     layers=[layer("layers/tower/door"), particles("sparkle"), particles("fog")],
     sound=[music("music/hemvar_theme", 40, 50),
            sfx(["sfx/lute/fog_chord", "sfx/choir/drone"], 2, 30, 45, 0, False)],
     trophy=10,
     eng="""So I answer him. I take his melody, the one I have been humming against my will for forty
     nights, and I turn it over like a coin and sing the other side: not the sea coming back, but the
     people who stayed when it left. Salt-cutters and fishers without a sea. A widow who wanted her
     husband home. A tavern full of rough voices holding each other up. My lute carries it. The Cantor's
     eyes open, white and wet, and for a moment he looks like what he was, a young chaplain who loved his
     congregation too much. His song falters. He steps back into the fog, and the door of the tower
     stands clear.""",
     ita="""E allora gli rispondo. Prendo la sua melodia, quella che canticchio mio malgrado da quaranta
     notti, la giro come una moneta e canto l'altra faccia: non il mare che ritorna, ma la gente che è
     rimasta quando se n'è andato. Tagliatori di sale e pescatori senza mare. Una vedova che voleva il
     marito a casa. Una taverna piena di voci ruvide che si sostengono a vicenda. Il liuto la sostiene.
     Gli occhi del Cantore si aprono, bianchi e bagnati, e per un momento sembra ciò che era: un
     giovane cappellano che amava troppo i suoi fedeli. Il suo canto vacilla. Arretra nella nebbia, e la
     porta della torre resta libera.""",
     choices=[
         choice("n0153", "climb", "Climb the stair while he is silent.", "Sali la scala ora che tace."),
     ])

node("n0152", C, "backs/tower_stair",
     layers=[layer("layers/tower/salt_wall"), particles("snow")],
     sound=[music("music/cantor_hymn", 35, 45),
            sfx(["sfx/salt/crunch", "sfx/choir/drone"], 2, 20, 40, 0, True)],
     eng="""I am a coward, friends, and proud of it; cowards write the most songs, because they live the
     longest. I duck under his outstretched hand and run for the door. He does not stop me. He only begins
     to sing again, behind me, softly, and the song follows me up the first turn of the stair like a dog
     that knows I'll come back. It is in the stone now. It is in my teeth. Every step I take, it sings the
     next step for me, and I have to fight to put my foot down where I choose and not where the music
     wants it. My legs are burning. My heart is a drum. I climb.""",
     ita="""Sono un codardo, amici, e ne vado fiero: sono i codardi a scrivere più canzoni, perché vivono
     più a lungo. Mi abbasso sotto la sua mano tesa e corro verso la porta. Non mi ferma. Si limita a
     ricominciare a cantare, alle mie spalle, piano, e il canto mi segue su per il primo giro di scale
     come un cane che sa che tornerò. Ora è nella pietra. È nei miei denti. A ogni passo canta per me il
     passo successivo, e devo lottare per posare il piede dove voglio io e non dove vuole la musica. Le
     gambe mi bruciano. Il cuore è un tamburo. Salgo.""",
     choices=[
         choice("n0153", "climb", "Keep climbing.", "Continua a salire."),
     ])

node("n0153", C, "backs/tower_stair",
     layers=[layer("layers/tower/salt_wall"), particles("snow"), particles("fog")],
     sound=[music("music/cantor_hymn", 30, 40),
            sfx(["sfx/salt/crunch", "sfx/weather/wind"], 1, 15, 30, 500, True)],
     eng="""Three hundred steps, they say, and every one of them frosted with salt. I climb with the lute
     against my chest to keep it from the cold. Halfway up, the stair is sealed by a wall of white salt,
     smooth as a drumskin, humming the Cantor's melody. I know this melody now, friends, better than my
     own name. I lay my palm on the salt and it answers my pulse. Somewhere behind it the lantern room
     waits, and the dark Lantern, and whatever it costs to light it. I have an idea, which is a dangerous
     thing for a bard to have. A wall that sings can be sung to. And a song can be opened like a
     door.""",
     ita="""Trecento gradini, dicono, e ognuno coperto di brina di sale. Salgo stringendomi il liuto al
     petto per ripararlo dal freddo. A metà salita, la scala è sbarrata da un muro di sale bianco, liscio
     come la pelle di un tamburo, che vibra della melodia del Cantore. Ormai questa melodia la conosco,
     amici, meglio del mio nome. Poso il palmo sul sale e il sale risponde al mio battito. Da qualche
     parte là dietro mi aspettano la stanza della lanterna, la Lanterna spenta, e qualunque cosa costi
     riaccenderla. Mi è venuta un'idea, che è una cosa pericolosa per un bardo. A un muro che canta si
     può cantare. E una canzone si può aprire come una porta.""",
     choices=[
         choice("n0154", "sing", "Sing the Cantor's melody back to the wall, a tone higher.",
                "Ricanta al muro la melodia del Cantore, un tono più in alto."),
         choice("n0154", "sing", "Sing the other side of the coin, the song you answered him with.",
                "Canta l'altra faccia della moneta, la canzone con cui gli hai risposto.", anim=1,
                need="n0151", excl="0"),
     ])

node("n0154", C, "backs/lantern_room",
     layers=[layer("layers/tower/lantern_cage"), layer("layers/tower/keeper"), particles("fog")],
     sound=[music("music/cantor_hymn", 30, 40),
            sfx(["sfx/weather/wind", "sfx/metal/chain"], 2, 20, 35, 1000, True)],
     eng="""The wall opens like a mouth that has finished speaking, and I step into the lantern room.
     Cold, round, windows white with fog. The Vigil Lantern stands empty in its iron cage. Beside it an
     old blind woman sits wrapped in shawls, tapping her foot in time, and she says, "You're the one who
     sings at the Bell. I've heard you on the wind for years. You're flat on the high notes." Then she
     tells me what the Lantern burns on: a name, freely given, which the flame eats and the world forgets.
     No one will sing it again. No one will remember who sang the songs. Only the songs. Friends, I have
     always wanted to be remembered.""",
     ita="""Il muro si apre come una bocca che ha finito di parlare, ed entro nella stanza della lanterna.
     Fredda, rotonda, le finestre bianche di nebbia. La Lanterna della Veglia sta vuota nella sua gabbia
     di ferro. Accanto, una vecchia cieca siede avvolta negli scialli, batte il piede a tempo e dice:
     «Sei quello che canta alla Campana. Da anni il vento mi porta la tua voce. Sulle note alte cali.» Poi mi
     spiega di che cosa arde la Lanterna: di un nome, donato liberamente, che la fiamma divora e il mondo
     dimentica. Nessuno lo canterà più. Nessuno ricorderà chi cantava le canzoni. Solo le canzoni. Amici,
     io ho sempre voluto essere ricordato.""",
     choices=[
         choice("n0155", "give", "Give the Lantern your name, and keep only the songs.",
                "Dona alla Lanterna il tuo nome, e tieni soltanto le canzoni.", anim=1),
         choice("n0156", "sing", "Play the fog-strings one last time, and let your name go out with the chord.",
                "Suona le corde di nebbia un'ultima volta, e lascia che il tuo nome se ne vada con l'accordo.",
                anim=1, need="n0143"),
     ])

# The two endings: his name sung into the cage, or carried there by the fog-strings' last chord. Either
# hands the night on or closes it at "final", where the four stories meet.
node("n0155", C, "backs/lantern_kindled",
     layers=[layer("layers/ending/hemvar_name"), particles("sparkle")],
     sound=[music("music/hemvar_theme", 30, 40),
            sfx(["sfx/lute/pluck", "sfx/weather/wind"], 2, 15, 30, 1000, True)],
     handover=dead(ostrel="n0076", soryal="n0131", ferrik="n0048"),
     trophy=3,
     eng="""So I give it, friends. I sing it, because I cannot say anything that matters without a tune:
     my name, the one my mother gave me, the one they chalk on the board outside the Drowned Bell on
     Thursdays. Three notes and a flourish. The cage takes it the way a good room takes a chorus, all of
     it, and gives nothing back. I feel it go out of every place it was ever written. The board. The
     widow's thanks. The barman's slate, where I owe eleven ales. Then I am a man in a cold room with a
     lute, and the songs are all
     still there, and I cannot for the life of me
     remember who wrote them. The old woman pats my knee. "Still flat on the high notes," she says. I
     laugh. It sounds like somebody else.""",
     ita="""E allora lo do, amici. Lo canto, perché non so dire niente di importante senza una melodia: il
     mio nome, quello che mi ha dato mia madre, quello che il giovedì scrivono col gesso sulla lavagna
     fuori dalla Campana Annegata. Tre note e un abbellimento. La gabbia lo prende come una buona sala
     prende un ritornello, tutto quanto, e non restituisce niente. Lo sento andarsene da ogni posto in cui
     sia mai stato scritto. La lavagna. Il grazie della vedova. Il conto del taverniere, dove devo undici
     birre. Poi sono un uomo in una stanza fredda con un liuto, e le canzoni ci sono
     ancora tutte, e non riesco proprio a ricordare chi le abbia scritte. La vecchia mi dà un
     colpetto sul ginocchio. «Sulle note alte cali ancora» dice. Rido. Sembra la risata di un altro.""",
     choices=[
         choice("final", "sing", "Play one more song, for nobody in particular, until the dawn.",
                "Suona un'altra canzone, per nessuno in particolare, fino all'alba."),
     ])

node("n0156", C, "backs/lantern_kindled",
     layers=[layer("layers/ending/hemvar_strings"), particles("fireflies")],
     sound=[music("music/hemvar_theme", 35, 45),
            sfx(["sfx/lute/fog_chord", "sfx/city/bell_far"], 2, 25, 40, 0, False)],
     handover=dead(ostrel="n0076", soryal="n0131", ferrik="n0048"),
     trophy=9,
     eng="""I lay the lute across my knees, friends, put my fingers on the three pale strings and sing my
     name into the chord: not the way I say it, the way I mean it. The strings were spun from the Pale,
     and they remember everything the Pale has taken. They ring with it: a thousand small lost things, the
     names of streets and dogs and husbands walking on the salt, going home through the glass like a
     flight of birds. And mine goes the other way, into the iron cage, carried on the chord like a coin on
     a tide. When the chord ends, the strings are gone. Three clean pegs, nothing else. The lute is warm
     to the touch again. I do not know whose it is. It fits my hands.""",
     ita="""Mi metto il liuto sulle ginocchia, amici, poso le dita sulle tre corde pallide e canto il mio
     nome dentro l'accordo: non come lo dico, ma come lo intendo. Le corde sono state filate dal Pallore,
     e ricordano tutto quello che il Pallore si è preso. Ne risuonano: mille piccole cose perdute, nomi di
     strade, di cani, di mariti che camminano sul sale, e tutte tornano a casa attraverso i vetri come
     uno stormo di uccelli. E il mio va dalla parte opposta, nella gabbia di ferro, portato dall'accordo come
     una moneta dalla marea. Quando l'accordo finisce, le corde non ci sono più. Tre piroli puliti,
     nient'altro. Il liuto è di nuovo tiepido al tatto. Non so di chi sia. Mi sta bene fra le mani.""",
     choices=[
         choice("final", "wait", "Hold the lute close and listen to the city remembering, until the dawn.",
                "Stringi a te il liuto e ascolta la città che ricorda, fino all'alba."),
     ])
