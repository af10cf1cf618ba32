# Writes OUTPUT: the files the page fetches once the game runs (FILES, relative to ASSET_DIR) as JSON,
# each picture with its size read from its PNG header, so the game can lay a picture out before
# it is there.
set(entries "")
foreach(file IN LISTS FILES)
  set(entry "{\"path\": \"${file}\"")
  if(file MATCHES "\\.png$")
    file(READ "${ASSET_DIR}/${file}" header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    string(APPEND entry ", \"width\": ${width}, \"height\": ${height}")
  endif()
  string(APPEND entry "}")
  list(APPEND entries "${entry}")
endforeach()
list(JOIN entries ",\n  " body)
file(WRITE "${OUTPUT}" "[\n  ${body}\n]\n")
