#!/usr/bin/env python3
"""Writes a small seed corpus for the decoder fuzzer: server messages as they
arrive after the handshake (the first byte of each seed is the block step)."""
import os
import struct
import sys


def amf_str(s):
    return b"\x02" + struct.pack(">H", len(s)) + s


def amf_num(v):
    return b"\x00" + struct.pack(">d", v)


def name(s):
    return struct.pack(">H", len(s)) + s


def chunked(csid, mtype, msid, payload, size=128, ts=0):
    out = bytes([csid]) + struct.pack(">I", ts)[1:] + struct.pack(">I", len(payload))[1:]
    out += bytes([mtype]) + struct.pack("<I", msid)
    for i in range(0, max(len(payload), 1), size):
        if i:
            out += bytes([0xC0 | csid])
        out += payload[i:i + size]
    return out


status = (b"\x03" + name(b"level") + amf_str(b"status") + name(b"code")
          + amf_str(b"NetConnection.Connect.Success") + b"\x00\x00\x09")
seeds = {
    "control": chunked(2, 5, 0, struct.pack(">I", 5000000)) + chunked(2, 1, 0, struct.pack(">I", 4096)),
    "connect-reply": chunked(3, 20, 0, amf_str(b"_result") + amf_num(1) + b"\x05" + status),
    "ping": chunked(2, 4, 0, b"\x00\x06" + struct.pack(">I", 77)),
    "metadata": chunked(5, 18, 1, amf_str(b"onMetaData") + b"\x08\x00\x00\x00\x01" + name(b"w")
                        + amf_num(640) + b"\x00\x00\x09"),
    "avc": chunked(6, 9, 1, bytes.fromhex("1700000000014d401fffe100046742c01e01000268ce"))
    + chunked(6, 9, 1, bytes.fromhex("170100000000000003658811")),
    "aggregate": chunked(6, 22, 1, bytes.fromhex("090000031000000000000000122233000000000e")),
    "annexb": bytes.fromhex("000000016742c01e0000000168ce000001060500000165888400"),
}
out = sys.argv[1]
os.makedirs(out, exist_ok=True)
for i, (k, v) in enumerate(seeds.items()):
    for step in (0, 3, 200):
        with open(os.path.join(out, "%s-%d" % (k, step)), "wb") as f:
            f.write(bytes([step]) + v)
