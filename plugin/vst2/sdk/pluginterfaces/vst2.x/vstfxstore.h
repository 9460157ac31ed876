// The bank header that frames VST2-compatible state in the VST3 module, written from its
// documented byte layout: eleven big-endian 32-bit words, 128 reserved bytes, the payload size
// at offset 156 and the payload from offset 160. JUCE includes this file inside its own namespace,
// so it must not include anything itself.
#pragma once

struct fxBank
{
    int chunkMagic;     // 'CcnK'
    int byteSize;       // size of this header after byteSize, plus the payload
    int fxMagic;        // 'FBCh': an opaque chunk
    int version;
    int fxID;           // the plug-in code
    int fxVersion;      // the version code
    int numPrograms;
    char future[128];

    union
    {
        struct
        {
            int size;   // payload size in bytes
            char chunk[8];
        } data;
    } content;
};

static_assert (sizeof (int) == 4, "fxBank expects 32-bit int");
