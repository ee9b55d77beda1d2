# Writes sizes.json beside the browser build: the bytes of each downloaded file, so the page's
# loading bar knows how far it is whatever compression the server uses.
# Called with -DDIR=<build output folder>.
set(entries "")
foreach(name game.wasm game.data)
    file(SIZE ${DIR}/${name} bytes)
    list(APPEND entries "\"${name}\": ${bytes}")
endforeach()
list(JOIN entries ", " joined)
file(WRITE ${DIR}/sizes.json "{${joined}}\n")
