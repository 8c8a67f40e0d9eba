var CONST_PV_COUNTRIES = {codes:["FR","GB"],
labels:["France","Royaume-Uni"]
}
var CONST_PV_TR = [
["Close","Fermer"],
["Search","Rechercher"],
["Search result","R\u00e9sultat de la recherche"],
["No results","Aucun r\u00e9sultat"],
]
