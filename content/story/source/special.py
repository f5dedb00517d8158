"""The shared ending, the game-over node and the twenty trophy nodes (no character of their own)."""

from story import node, layer, particles, music, sfx

node("final", "", "backs/final_dawn",
     layers=[layer("layers/final/sunrise_rays"), particles("sparkle")],
     sound=[music("music/final_theme", 40, 50, loop=False),
            sfx(["sfx/final/bells_dawn", "sfx/final/birds_dawn"], 2, 15, 30, 4000, False)],
     eng="""The Vigil Lantern takes the name the way a hearth takes a dry log: gladly, completely. For a
     heartbeat nothing happens. Then a white light rises in the iron cage, cold at first, then warm, then
     gold, and it goes out through the great windows across the roofs and the stranded hulls and the
     flats, and the Pale tears like wet paper and is gone. Far out on the salt, a song stops in the middle
     of a note. In the streets of Ossmouth, people wake barefoot and confused, and walk home. In the
     morning there is a sun. Nobody can say, afterwards, who went up the Brume Tower that night. Only that
     someone did.""",
     ita="""La Lanterna della Veglia accoglie il nome come un focolare accoglie un ceppo secco:
     volentieri, completamente. Per un battito non accade nulla. Poi una luce bianca si leva nella gabbia
     di ferro, fredda all'inizio, poi tiepida, poi dorata, ed esce dalle grandi finestre, sopra i tetti,
     gli scafi arenati e le piane, e il Pallore si strappa come carta bagnata e scompare. Lontano, sul
     sale, un canto si interrompe a metà di una nota. Per le strade di Ossmouth la gente si risveglia
     scalza e confusa, e torna a casa. Al mattino c'è il sole. Nessuno, in seguito, saprà dire chi sia salito
     sulla Torre di Bruma quella notte. Solo che qualcuno l'ha fatto.""")

node("gameover", "", "backs/gameover_fog",
     layers=[particles("fog"), particles("rain")],
     sound=[music("music/gameover_theme", 35, 45, loop=False)],
     eng="""The fog closes over the last of them. In Ossmouth the windows go dark one by one, and the
     streets fill with quiet people walking toward the flats, and no one calls them back, because no one
     remembers their names. On the highest cliff the Brume Tower stands black and empty, its Lantern
     cold. Far out on the salt, the Cantor of Salt lifts his driftwood hands, and forty drowned voices and
     forty thousand new ones rise together into a hymn of perfect, endless, patient beauty. The sea does
     not come back. It never does. But the singing goes on, night after night, and in time there is no
     one left to hear it.""",
     ita="""La nebbia si chiude sull'ultimo di loro. A Ossmouth le finestre si spengono una dopo l'altra,
     e le strade si riempiono di persone silenziose che camminano verso le piane, e nessuno le richiama,
     perché nessuno ricorda più i loro nomi. Sulla scogliera più alta la Torre di Bruma resta nera e
     vuota, con la Lanterna fredda. Lontano, sul sale, il Cantore del Sale alza le sue mani di legno
     sbiancato, e quaranta voci annegate e quarantamila voci nuove si levano insieme in un inno di
     bellezza perfetta, infinita, paziente. Il mare non ritorna. Non ritorna mai. Ma il canto continua,
     notte dopo notte, e col tempo non resta più nessuno ad ascoltarlo.""")

# Trophy pages are played from the trophies panel, and the runtime loads a trophy node's background
# from the built-in resources, not from a story pack: these pictures live under resources/.
TROPHY_BACK_FOLDER = "Sprites/Trophies/"

# Trophy pages, by trophy number: background set (by the trophies panel's section), particles, texts.
TROPHY_PAGES = {
    0: ("ostrel", "fog",
        """Somewhere in Ossmouth lives a woman who counts her steps out of habit and cannot remember why.
        She works for no one. She sleeps with the window open. Children from the stranded fleet bring her
        bread, and she gives them coins, and tells them nothing about the night the Lantern was lit again,
        because she does not remember it. She remembers only that it was cold, and that she chose.""",
        """Da qualche parte a Ossmouth vive una donna che conta i propri passi per abitudine e non ricorda
        perché. Non lavora per nessuno. Dorme con la finestra aperta. I bambini della flotta arenata le
        portano il pane, e lei dà loro qualche moneta, e non racconta niente della notte in cui la Lanterna
        fu riaccesa, perché non la ricorda. Ricorda soltanto che faceva freddo, e che fu lei a
        scegliere."""),
    1: ("soryal", "wind",
        """The wardens of the Saltreach still walk the flats, slow enough for the salt to tell them
        everything. At the Cairn of Tides there is a new stone near the top, carried there by someone whose
        name nobody can read. Apprentices leave bread beside it. On clear nights, when the Lantern sweeps
        the flats, they say a woman with a bow walks the heron's path beside a white stag, and neither of
        them leaves tracks.""",
        """I guardiani delle Saline percorrono ancora le piane, abbastanza piano perché il sale dica loro
        tutto. Sul Tumulo delle Maree c'è una pietra nuova, vicino alla cima, portata lì da qualcuno di cui
        nessuno sa leggere il nome. Gli apprendisti le lasciano accanto del pane. Nelle notti limpide,
        quando la Lanterna spazza le piane, si dice che una donna con un arco percorra il sentiero
        dell'airone accanto a un cervo bianco, e che nessuno dei due lasci orme."""),
    2: ("ferrik", "embers",
        """The Observatory of Brand was never rebuilt. Among its ruins on the salt lives a salamander the
        length of a man's arm, who keeps the brass stars warm and lets no one near. The Conclave of Embers
        sends a letter every year, polite and sealed in black wax. The salamander burns it unread. The old
        texts in the Conclave's library bear, in their margins, eleven corrections in a hand no one can
        identify.""",
        """L'Osservatorio di Brand non fu mai ricostruito. Fra le sue rovine sul sale vive una salamandra
        lunga quanto un braccio d'uomo, che tiene al caldo le stelle d'ottone e non lascia avvicinare
        nessuno. Ogni anno il Concilio delle Braci manda una lettera, cortese e sigillata con ceralacca
        nera. La salamandra la brucia senza leggerla. I testi antichi della biblioteca del Concilio recano,
        a margine, undici correzioni di una mano che nessuno sa riconoscere."""),
    3: ("hemvar", "smoke",
        """They sing a new song at the Drowned Bell now. Nobody knows who wrote it. It is about a tower, and
        a wall that sang, and a coin with two faces, and the chorus rises at the end like a flame.
        Strangers are always warned that it is bad luck to sing it flat on the high notes. In the corner, by
        the fire, hangs a lute with three pale strings that nobody is allowed to play.""",
        """Alla Campana Annegata adesso cantano una canzone nuova. Nessuno sa chi l'abbia scritta. Parla di
        una torre, di un muro che cantava e di una moneta con due facce, e alla fine il ritornello sale
        come una fiamma. Ai forestieri si ricorda sempre che calare sulle note alte porta sfortuna.
        Nell'angolo, accanto al fuoco, è appeso un liuto con tre corde pallide che nessuno ha il permesso di
        suonare."""),
    4: ("ferrik", "dust",
        """The Observatory fell, and Ferrik did not. It was, he maintained, a matter of correct posture: a
        scholar who has spent his life bent over books knows exactly how to land on them. The brass stars of
        the orrery still lie scattered on the flats below the cliff, half sunk in brine, and on clear
        nights they catch the light of the Lantern and make a second, smaller sky.""",
        """L'Osservatorio cadde, e Ferrik no. Era, sosteneva lui, una questione di postura corretta: uno
        studioso che ha passato la vita chino sui libri sa esattamente come atterrarci sopra. Le stelle
        d'ottone del planetario giacciono ancora sparse sulla piana sotto la scogliera, mezze affondate
        nella salamoia, e nelle notti limpide catturano la luce della Lanterna e formano un secondo cielo,
        più piccolo."""),
    5: ("ferrik", "embers",
        """Salamanders wake for heat, and for nothing else. Ferrik gave his own blood to the cold ash, and
        Ashkin of Brand opened eyes like molten glass for the first time in eleven years. It is said that a
        salamander which has tasted a man's blood will keep his fire burning long after he is gone. Ashkin
        keeps it still, coiled around the ember-stone in the iron heart of the Vigil Lantern, and in winter
        the lantern room of the Brume Tower is the only warm room in Ossmouth.""",
        """Le salamandre si svegliano per il calore, e per nient'altro. Ferrik diede il proprio sangue alla
        cenere fredda, e Ashkin di Brand aprì i suoi occhi di vetro fuso per la prima volta in undici anni.
        Si dice che una salamandra che abbia assaggiato il sangue di un uomo tenga acceso il suo fuoco a
        lungo anche dopo che lui se n'è andato. Ashkin lo tiene acceso ancora, avvolto attorno alla pietra
        di brace nel cuore di ferro della Lanterna della Veglia, e d'inverno la stanza della lanterna è
        l'unica stanza calda di tutta Ossmouth."""),
    6: ("ferrik", "sparkle",
        """The Quicksilver Clerk takes payment in whatever a man values most, and gives exact change.
        Ferrik paid with the face of his mother and received a key of black iron. In the ledgers of the
        Conclave the transaction is recorded, in a neat silver hand, as fair, final and closed. Ferrik has
        never agreed with the Conclave about anything, and he does not agree now.""",
        """Il Cancelliere d'Argento Vivo si fa pagare con ciò che un uomo ha di più caro, e dà il resto
        esatto. Ferrik pagò con il volto di sua madre e ricevette una chiave di ferro nero. Nei registri del
        Concilio la transazione è annotata, in un'ordinata calligrafia d'argento, come equa, definitiva e
        chiusa. Ferrik non è mai stato d'accordo con il Concilio su niente, e non lo è nemmeno adesso."""),
    7: ("ferrik", "sparkle",
        """Cut from a single drop of frozen lightning, no larger than a child's fist, the Lens of Brume is
        the heart of the Vigil Lantern. The Conclave of Embers took it away for cleaning forty nights
        before, and tied to it a tag asking the city to learn humility. Ferrik tore the tag off and dropped
        it in the salt. The city, in his opinion, had learned quite enough.""",
        """Tagliata da un'unica goccia di fulmine congelato, non più grande del pugno di un bambino, la
        Lente di Bruma è il cuore della Lanterna della Veglia. Il Concilio delle Braci l'aveva portata via
        per pulirla quaranta notti prima, e vi aveva legato un cartellino che chiedeva alla città di
        imparare l'umiltà. Ferrik strappò il cartellino e lo lasciò cadere nel sale. La città, a suo
        parere, aveva imparato fin troppo."""),
    8: ("hemvar", "embers",
        """Forty voices, rough as rope, and a dog howling under the bar. For the length of one chorus
        nobody in the Drowned Bell was alone, and the fog at the shutters drew back like a cat from a fire.
        The barman swears he has never sold so much ale in one night, and that somewhere under the sea that
        isn't there, for a moment, a bell rang back.""",
        """Quaranta voci, ruvide come cime da ormeggio, e un cane che ululava sotto il bancone. Per tutta la
        durata di un ritornello nessuno alla Campana Annegata fu solo, e la nebbia alle imposte si ritirò
        come un gatto davanti al fuoco. Il taverniere giura di non aver mai venduto tanta birra in una sola
        notte, e che da qualche parte sotto il mare che non c'è, per un momento, una campana
        rispose."""),
    9: ("hemvar", "fireflies",
        """Three strings spun from the Pale, pale as moonlight, each humming a note that had been lost.
        Hemvar put them on his lute in the attic of the Drowned Bell, and on the last night he played them
        once more in the lantern room and sang his name into the chord. The strings gave back everything
        the Pale had taken, and carried his name the other way. Then they were gone. The lute is warm to
        the touch again, and nobody remembers whose it was.""",
        """Tre corde filate dal Pallore, pallide come la luna, ognuna con una nota che era andata perduta.
        Hemvar le montò sul liuto nella soffitta della Campana Annegata, e nell'ultima notte le suonò
        ancora una volta nella stanza della lanterna, cantando il suo nome dentro l'accordo. Le corde
        restituirono tutto ciò che il Pallore si era preso, e portarono il suo nome dalla parte opposta.
        Poi non ci furono più. Il liuto è di nuovo tiepido al tatto, e nessuno ricorda di chi fosse."""),
    10: ("hemvar", "fog",
         """The Cantor of Salt had sung without breath and without pause for a hundred years, and no one
         had ever answered him. Hemvar took his melody, turned it over like a coin and sang the other side:
         the people who stayed when the sea left. It is the only duet the Cantor ever lost, and the only
         one, perhaps, that he was glad to lose.""",
         """Il Cantore del Sale aveva cantato senza fiato e senza pause per cent'anni, e nessuno gli aveva
         mai risposto. Hemvar prese la sua melodia, la girò come una moneta e ne cantò l'altra faccia: la
         gente che era rimasta quando il mare se n'era andato. È l'unico duetto che il Cantore abbia mai
         perso, e forse l'unico che sia stato contento di perdere."""),
    11: ("hemvar", "sparkle",
         """The widow of the nets offered a purse of silver for a song, and the silver was salt, stamped
         with an open, singing mouth. Hemvar pushed it back and sang for her husband for nothing. House
         rule: songs for the dead are free. It is still a rule of the Drowned Bell, and these days the
         widow keeps the bar on Thursdays and makes sure of it.""",
         """La vedova delle reti offrì una borsa d'argento in cambio di una canzone, e l'argento era sale,
         con impressa una bocca aperta che cantava. Hemvar le restituì la borsa e cantò per suo marito senza
         chiedere niente. Regola della casa: le canzoni per i morti sono gratis. È ancora una regola della
         Campana Annegata, e oggi la vedova sta al bancone il giovedì e si assicura che venga
         rispettata."""),
    12: ("ostrel", "smoke",
         """No name is painted on the Ninth Hull. That is how those who belong there know it: two knocks
         on the rudder, a pause, one more. Inside, beneath a ceiling of ribs, the Quiet Guild keeps its
         ledger and its silence. Few who are not of the Guild have ever seen the table and its single
         candle. Fewer still have walked out again to tell of it.""",
         """Sul Nono Scafo non c'è dipinto alcun nome. È così che lo riconosce chi gli appartiene: due
         colpi sul timone, una pausa, un altro colpo. Dentro, sotto un soffitto di costole, la Gilda
         Silente custodisce il suo registro e il suo silenzio. Pochi, fuori dalla Gilda, hanno mai visto
         il tavolo con la sua unica candela. Ancora meno sono quelli che ne sono
         usciti per raccontarlo."""),
    13: ("ostrel", "embers",
         """The Guild paid for a death and did not get it. Ostrel put the knife down on Mother Wick's table
         and sat, and drank the tea, and listened. In the ledgers of the Quiet Guild an unpaid contract is
         marked in red, and the knife who failed it is hunted. Nobody has ever come to collect. Perhaps
         nobody remembers whom to ask.""",
         """La Gilda pagò per una morte e non la ottenne. Ostrel posò il coltello sul tavolo di Madre Wick,
         si sedette, bevve il tè e ascoltò. Nei registri della Gilda Silente un contratto non onorato si
         segna in rosso, e il coltello che l'ha mancato viene
         braccato. Nessuno è mai venuto a riscuotere.
         Forse nessuno ricorda più a chi chiedere."""),
    14: ("ostrel", "smoke",
         """The chandlers of Ossmouth made candles whiter than any tallow, and the fog was hungry because of
         it. Ostrel went down into their cellar and came out again through the hatch, with wax on her hands
         and a song in her ears that she scraped away on the roof slates until her palms bled. The
         chandlers' row is shut now. Nobody in Ossmouth buys white candles anymore.""",
         """I candelai di Ossmouth facevano candele più bianche di qualunque sego, e per questo la nebbia
         era affamata. Ostrel scese nella loro cantina e ne uscì dalla botola, con la cera sulle mani e un
         canto nelle orecchie che raschiò via sulle tegole finché non le sanguinarono i palmi. La via dei
         candelai adesso è chiusa. A Ossmouth nessuno compra più candele bianche."""),
    15: ("ostrel", "embers",
         """The first page of the ledger of the Quiet Guild held a name written in a child's hand, and a
         debt that could never be paid. Ostrel gave that name to the Vigil Lantern. The flame ate it, and
         the world forgot it: the name, the debt, the knife. Somewhere in the city walks a woman whom no one
         owns, and she has not yet decided what to do about it.""",
         """La prima pagina del registro della Gilda Silente conteneva un nome scritto con una grafia da
         bambina, e un debito che non si poteva saldare. Ostrel donò quel nome alla Lanterna della Veglia.
         La fiamma lo divorò, e il mondo lo dimenticò: il nome, il debito, il coltello. Da qualche parte in
         città cammina una donna che non appartiene a nessuno, e non ha ancora deciso che cosa farne."""),
    16: ("soryal", "fog",
         """The heron's path is a line of flat stones, each a long stride from the next, laid by wardens
         before the sea left. In the Pale you see one stone, then the next, then nothing. Soryal crossed it
         without a single misstep, kneeling where she could not see, waiting where she could not feel. Her
         boots were dry on the far bank. The wardens will talk about it for a generation.""",
         """Il sentiero dell'airone è una fila di pietre piatte, ciascuna a un lungo passo dall'altra,
         posate dai guardiani prima che il mare se ne andasse. Nel Pallore si vede una pietra, poi la
         successiva, poi niente. Soryal lo attraversò senza un solo passo falso, inginocchiandosi dove non
         vedeva, aspettando dove non sentiva. Sull'altra sponda aveva gli stivali asciutti. I guardiani ne
         parleranno per una generazione."""),
    17: ("soryal", "sparkle",
         """For a thousand years the first warden of Marren walked the flats in the shape of a white stag,
         made of salt and remembering the sea. He was waiting for a warden slow enough to follow him. When
         Soryal came, he led her to his own bones and lay down among the stones, and she read his name on
         the staff beside them. She gave it to the Vigil Lantern. No white stag walks the flats now, and the
         wardens say that the salt has never been so quiet.""",
         """Per mille anni il primo guardiano di Marren percorse le piane in forma di cervo bianco, fatto
         di sale e memore del mare. Aspettava un guardiano abbastanza lento da seguirlo. Quando arrivò
         Soryal, la condusse alle sue stesse ossa e si coricò fra le pietre, e lei lesse il suo nome sul
         bastone lì accanto. Lo donò alla Lanterna della Veglia. Ora nessun cervo bianco percorre più le
         piane, e i guardiani dicono che il sale non è mai stato così quieto."""),
    18: ("soryal", "wind",
         """Once in a generation the bone wind rises on the flats, carrying salt so fine and fast it strips
         the skin from a cow in an hour. Soryal sat it out in the lamp room of the drowned lighthouse with
         her back to the cold lens, and read by the light of a candle stub the last entries of a chaplain
         who wanted to sing the sea back.""",
         """Una volta ogni generazione sulle piane si leva il vento d'ossa, che porta un sale così fine e
         veloce da scorticare una vacca in un'ora. Soryal lo lasciò passare nella stanza della lampada del
         faro sommerso, con la schiena contro la lente fredda, e lesse alla luce di un mozzicone di candela
         le ultime annotazioni di un cappellano che voleva richiamare il mare cantando."""),
    19: ("soryal", "sparkle",
         """A cut palm, a hand on the stone, the words: that the warden will walk the salt and keep it,
         bring back the lost, and give what the flats ask. At the Cairn of Tides Soryal renewed her oath,
         and the stone grew damp under her hand, and for one heartbeat she smelled the real sea, green and
         alive. The tide-spirits still listen to those who ask.""",
         """Il palmo tagliato, la mano sulla pietra, le parole: che la guardiana percorrerà il sale e lo
         custodirà, riporterà indietro i perduti e darà ciò che le piane chiedono. Al Tumulo delle Maree
         Soryal rinnovò il giuramento, e la pietra si fece umida sotto la sua mano, e per un battito sentì
         l'odore del mare vero, verde e vivo. Gli spiriti della marea ascoltano ancora chi li invoca."""),
}

for k, (section, efx, eng, ita) in sorted(TROPHY_PAGES.items()):
    # Every fourth trophy page has no sound of its own, so the fallback music plays there.
    sound = [] if k % 4 == 3 else [music("music/trophy_theme", 30, 40),
                                   sfx(["sfx/trophy/chime", "sfx/trophy/wind_soft"], 1, 10, 20, 3000, False)]
    node("t_%d" % k, "", TROPHY_BACK_FOLDER + "trophy_" + section, layers=[particles(efx)], sound=sound, trophy=k,
         eng=eng, ita=ita)
