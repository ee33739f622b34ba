"""WebSocket peers for the networking tests, on 127.0.0.1 (the websockets library).

    ws_peer.py server PORT_FILE [CERT KEY]   serves ws (or wss with the certificate) on a free port,
                                             written to PORT_FILE once it listens
    ws_peer.py client URL RESULT_FILE        connects as a client and writes what it saw

The server answers by path:
    /echo        every message back as it came (text or binary)
    /fragments   one text message in three fragments, then echoes
    /ping        a ping with data; once the matching pong arrives, the text "pong-ok"
    /oversize    a binary frame that announces 32 MiB, and nothing more
"""
import asyncio
import os
import ssl
import sys

import websockets


async def serve(port_file, cert=None, key=None):
    context = None
    if cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)

    async def handler(ws, path):
        if path == "/fragments":
            await ws.send(iter(["one ", "two ", "three"]))
        elif path == "/ping":
            waiter = await ws.ping(b"zv")
            await asyncio.wait_for(waiter, 10)
            await ws.send("pong-ok")
        elif path == "/oversize":
            ws.transport.write(b"\x82\x7f" + (32 << 20).to_bytes(8, "big"))
            await asyncio.sleep(10)
            return
        async for message in ws:
            await ws.send(message)

    server = await websockets.serve(handler, "127.0.0.1", 0, ssl=context, max_size=None, ping_interval=None)
    port = server.sockets[0].getsockname()[1]
    with open(port_file + ".tmp", "w") as f:
        f.write(str(port))
    os.rename(port_file + ".tmp", port_file)
    await asyncio.Future()


async def client(url, result_file):
    lines = []
    try:
        async with websockets.connect(url, ping_interval=None) as ws:
            lines.append("open")
            await ws.send("hello")
            await ws.send(b"\x01\x02\x03")
            await asyncio.sleep(0.5)
            await ws.close(1000)
            lines.append("closed %d" % ws.close_code)
    except Exception as error:  # the test reads what went wrong
        lines.append("error %s: %s" % (type(error).__name__, error))
    with open(result_file + ".tmp", "w") as f:
        f.write("\n".join(lines) + "\n")
    os.rename(result_file + ".tmp", result_file)


if __name__ == "__main__":
    if sys.argv[1] == "server":
        asyncio.run(serve(*sys.argv[2:]))
    else:
        asyncio.run(client(*sys.argv[2:]))
