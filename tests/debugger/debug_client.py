"""A remote-debugger client for the debugger tests, on 127.0.0.1.

    debug_client.py PORT BUFFER_INDEX RESULT_FILE

Logs in, sends a fixed series of requests and writes every answer it received, in order, as one
line of hexadecimal bytes per answer to RESULT_FILE (written whole once done, through a temporary
file). The series:
    ping 77 with flags 0, ping 78 with flags 3, the game structure (command 2),
    commands 0, 5 and 22 (no answer is expected for them), command 15,
    page 5 of buffer BUFFER_INDEX (command 16), a batch holding ping 79 and command 19,
then a packet whose size word is below 44, which the runner must drop.
"""
import os
import socket
import struct
import sys

MAGIC = 0xBE11C0DE
HEADER = 44
GREETING = b"Zorvo:Net-Connect\0"
LOGIN = struct.pack("<IIII", 0x5A4F5256, 0x4E49474C, 16, 0)
ACK = struct.pack("<III", 0x5A4F5256, 0x4B434121, 12)


def read_exactly(conn, count):
    data = b""
    while len(data) < count:
        chunk = conn.recv(count - len(data))
        if not chunk:
            raise EOFError("the runner closed the connection")
        data += chunk
    return data


def request(command, body=b""):
    # The header is 44 bytes: magic, header size, total size, command, then zeros up to 44 when the
    # body is shorter (the body starts at byte 16).
    payload = body + b"\0" * max(0, HEADER - 16 - len(body))
    return struct.pack("<IIII", MAGIC, HEADER, 16 + len(payload), command) + payload


def read_answer(conn):
    head = read_exactly(conn, 8)
    magic, length = struct.unpack("<II", head)
    if magic != MAGIC or length < 8:
        raise ValueError("not an answer: %08x %d" % (magic, length))
    return head + read_exactly(conn, length - 8)


def main():
    port, buffer_index, result_file = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    conn = socket.create_connection(("127.0.0.1", port), timeout=20)
    if read_exactly(conn, len(GREETING)) != GREETING:
        raise ValueError("no greeting")
    conn.sendall(LOGIN)
    if read_exactly(conn, len(ACK)) != ACK:
        raise ValueError("login refused")
    answers = []
    conn.sendall(request(1, struct.pack("<Ii", 77, 0)))
    answers.append(read_answer(conn))
    conn.sendall(request(1, struct.pack("<Ii", 78, 3)))
    answers.append(read_answer(conn))
    conn.sendall(request(2))
    answers.append(read_answer(conn))
    for unanswered in (0, 5, 22):
        conn.sendall(request(unanswered))
    conn.sendall(request(15))
    answers.append(read_answer(conn))
    conn.sendall(request(16, struct.pack("<iiI", 1, buffer_index, 5)))
    answers.append(read_answer(conn))
    conn.sendall(request(19, struct.pack("<iiIiii", 2, 1, 79, 0, 19, 0)))
    answers.append(read_answer(conn))
    # A size word below the header: the runner drops it and goes on.
    conn.sendall(struct.pack("<IIII", MAGIC, HEADER, 40, 1) + b"\0" * 28)
    temporary = result_file + ".part"
    with open(temporary, "w") as out:
        for answer in answers:
            out.write(answer.hex() + "\n")
    os.rename(temporary, result_file)
    conn.close()


if __name__ == "__main__":
    main()
