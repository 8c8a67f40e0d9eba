var CONST_PV_COUNTRIES = {codes:["FR","GB"],
labels:["France","United Kingdom"]
}
var CONST_PV_TR = [
["Close","Close"],
["No comments in this blog!","No comments in this blog!"],
["Search","Search"],
["Search result","Search result"],
["No results","No results"],
["Pertinence","Pertinence"],
["Error:Server connexion","The server could not be reached."],
["Success:Mail sended","Your message has been sent."],
["Error:No php on server","This host does not run PHP."],
["label_message(s)","Messages"],
["Send a message","Send a message"],
["Blog author","Your name"],
["Blog url","Your web site"],
["form-label-comment","Comment"],
["Submit message","Submit message"],
["Post message successfully","Your comment is online."],
["Operation not allowed in preview mode","Operation not allowed in preview mode"],
["Email have to be filled in order to the form works correctly","Email have to be filled in order to the form works correctly"],
["Go back to index","Go back to index \u00e0 &#34;home&#34;"],
]
