# Writes the sizes of the page's wasm and first data package into PAGE_DIR/index.html, where the
# loading bar weighs their downloads by them.
file(SIZE "${PAGE_DIR}/index.wasm" wasmBytes)
file(SIZE "${PAGE_DIR}/index.data" dataBytes)
file(READ "${PAGE_DIR}/index.html" page)
string(REPLACE "@WASM_BYTES@" "${wasmBytes}" page "${page}")
string(REPLACE "@DATA_BYTES@" "${dataBytes}" page "${page}")
file(WRITE "${PAGE_DIR}/index.html" "${page}")
