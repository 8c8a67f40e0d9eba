var CONST_PV_SEARCH_INDEX = {
index:["one"],
page_info:"nothing"
}
