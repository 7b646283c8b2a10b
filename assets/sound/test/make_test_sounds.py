#!/usr/bin/env python3
"""Writes the tiny WAV files the audio tests play. Run from anywhere: python3 make_test_sounds.py"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 8000


def chunk(tag, body):
    pad = b"\0" if len(body) % 2 else b""
    return tag + struct.pack("<I", len(body)) + body + pad


def wav(name, seconds, channels, bits, voice, extra=b""):
    frames = int(round(seconds * RATE))
    block = channels * bits // 8
    data = bytearray()
    for i in range(frames):
        t = i / RATE
        fade = min(1.0, i / 80, (frames - 1 - i) / 80)  # 10 ms ramps, no clicks
        for c in range(channels):
            v = max(-1.0, min(1.0, voice(t, c) * fade))
            if bits == 8:
                data += struct.pack("<B", int(round(128 + v * 100)))
            else:
                data += struct.pack("<h", int(round(v * 20000)))
    fmt = struct.pack("<HHIIHH", 1, channels, RATE, RATE * block, block, bits)
    body = b"WAVE" + chunk(b"fmt ", fmt) + extra + chunk(b"data", bytes(data))
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


# 1 s of A4, 8-bit mono.
wav("tone_1s.wav", 1.0, 1, 8, lambda t, c: 0.8 * math.sin(2 * math.pi * 440 * t))
# A falling 0.25 s blip, 16-bit mono.
wav("blip_250ms.wav", 0.25, 1, 16, lambda t, c: 0.8 * math.sin(2 * math.pi * (900 - 1600 * t) * t))
# 0.5 s, 16-bit stereo, a fifth split over the two sides, with a metadata chunk before the data.
info = chunk(b"LIST", b"INFO" + chunk(b"INAM", b"test chord\0"))
wav("chord_500ms_stereo.wav", 0.5, 2, 16,
    lambda t, c: 0.7 * math.sin(2 * math.pi * (330 if c == 0 else 495) * t), info)
