var CONST_PV_COUNTRIES = {codes:["FR"],
labels:["France"
var CONST_PV_TR = [
["Close","Close"
