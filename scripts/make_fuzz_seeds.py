#!/usr/bin/env python3
# Makes the fuzz targets' seed folders (testdata/fuzz_seeds/<target>/) from the
# fixtures and literals of the tests beside them. Run it again after the tests
# gain fixtures worth seeding from; the folders are committed.
import re, os, glob, hashlib, base64, zlib, gzip, binascii
G=lambda pattern, **kw: sorted(glob.glob(pattern, **kw))
root=os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
def out(folder, target, blobs):
    d=os.path.join(root, folder, 'testdata/fuzz_seeds', target)
    os.makedirs(d, exist_ok=True)
    n=0
    for b in blobs:
        if isinstance(b,str): b=b.encode()
        if not b or len(b)>64*1024: continue
        h=hashlib.sha1(b).hexdigest()[:16]
        open(os.path.join(d,h),'wb').write(b); n+=1
    print(target, n)
def raw_literals(files, must=None):
    res=[]
    for f in files:
        s=open(os.path.join(root,f),encoding='utf-8',errors='replace').read()
        for m in re.finditer(r'R"(\w*)\((.*?)\)\1"', s, re.S):
            t=m.group(2)
            if must is None or must in t: res.append(t)
    return res
def plain_literals(files, pred):
    res=[]
    for f in files:
        s=open(os.path.join(root,f),encoding='utf-8',errors='replace').read()
        for m in re.finditer(r'u8?"((?:[^"\\\n]|\\.)*)"|(?<![A-Za-z0-9_R])"((?:[^"\\\n]|\\.)*)"', s):
            t=m.group(1) if m.group(1) is not None else m.group(2)
            if pred(t): res.append(t)
    return res
def unesc(t):
    try: return t.encode('latin-1','backslashreplace').decode('unicode_escape')
    except Exception: return t
def hexfile(p):
    txt=re.sub(r'#[^\n]*','',open(p,encoding='utf-8').read())
    return binascii.unhexlify(re.sub(r'\s','',txt))
fa=lambda t: any('\u0600'<=c<='\u06ff' or '\ufb50'<=c<='\ufeff' for c in t)
# text shaping: a width byte, then Persian text
texts=[unesc(t) for t in plain_literals(G(root+'/text/*_test.cpp'), lambda t: '\\u06' in t or '\\u0' in t or fa(t))]
out('text','text_fuzz',[bytes([i%24])+t.encode('utf-8','surrogatepass') for i,t in enumerate(texts[:60])])
# rich text layout
rich=plain_literals(G(root+'/engine/ui/*_test.cpp'), lambda t: '<' in t or fa(t))
out('engine/ui','engine_ui_text_fuzz',rich[:60])
# base helpers: colours, arrays, e-mail, compressed strings
b=plain_literals(G(root+'/base/Utility*_test.cpp')+G(root+'/base/Color*_test.cpp')+G(root+'/base/Array*_test.cpp'), lambda t: 2<len(t)<400)
out('base','base_text_fuzz',b[:80])
# decoders: first byte picks the reader
dec=[]
sample=open(root+'/io/testdata/xml_saveform.xml','rb').read()
dec.append(b'\x00'+base64.b64encode(sample[:300]))
co=zlib.compressobj(9, zlib.DEFLATED, -15); dec.append(b'\x01'+co.compress(sample)+co.flush())
dec.append(b'\x02'+gzip.compress(sample))
for p in G(root+'/**/testdata/*.png', recursive=True)[:0]: pass
import struct
mp4=struct.pack('>I',24)+b'ftypisom'+b'\0'*12+struct.pack('>I',108)+b'moov'+struct.pack('>I',100)+b'mvhd'+b'\0'*4+b'\0'*8+struct.pack('>II',1000,5000)+b'\0'*72
dec.append(b'\x03'+mp4)
# a tiny PNG
def png(w,h):
    raw=b''.join(b'\x00'+b'\xff\x00\x00\xff'*w for _ in range(h))
    def chunk(t,d): return struct.pack('>I',len(d))+t+d+struct.pack('>I',zlib.crc32(t+d)&0xffffffff)
    return b'\x89PNG\r\n\x1a\n'+chunk(b'IHDR',struct.pack('>IIBBBBB',w,h,8,6,0,0,0))+chunk(b'IDAT',zlib.compress(raw))+chunk(b'IEND',b'')
dec.append(b'\x04'+png(4,3))
out('engine/platform','wg_fuzz_platform_decoders',dec)
# xml parser: the xml fixtures of the folder's tests
out('engine/platform','wg_fuzz_xml_parser', [unesc(t) for t in plain_literals(G(root+'/engine/platform/Xml*_test.cpp'), lambda t: '<' in t)][:60]+[sample])
# catalogues
cats=[open(f,'rb').read() for f in G(root+'/services/testdata/gamedata/*.xml')]
cats+= [t.encode() for t in raw_literals(G(root+'/services/*_test.cpp'),'<')]
out('services','services_catalogue_fuzz',cats)
# ads
out('ads','wg_fuzz_interstitial_data', raw_literals(G(root+'/ads/Interstitial*_test.cpp'),'<'))
ownvideo='<Root><Videos Lgh="1"><I0><Name>app</Name><Id V="3" /><RelateTo V="0" /><Enable V="True" /><Language V="0" /><AppId>ir.example.app</AppId><AppIds Lgh="0" /><ShowCount V="2" /><VideoFileName>app.mp4</VideoFileName><VideoUrl>http://127.0.0.1/app.mp4</VideoUrl><Duration V="15" /><SuccessCount V="1" /><Link>http://127.0.0.1/</Link><LinkType V="0" /><ImageFileName>app.jpg</ImageFileName><ImageUrl>http://127.0.0.1/app.jpg</ImageUrl><LastViewTime V="0" /><DayInterval V="1" /><Identifiers Lgh="0" /><Directory>app</Directory><Markets Lgh="1"><I0 V="1" /></Markets></I0></Videos></Root>'
out('ads','wg_fuzz_own_video', [ownvideo]+plain_literals(G(root+'/ads/CustomInterstitial*_test.cpp')+G(root+'/ads/FileDownloader*_test.cpp'), lambda t: '<' in t)+raw_literals(G(root+'/ads/CustomInterstitial*_test.cpp')+G(root+'/ads/FileDownloader*_test.cpp')+G(root+'/ads/OwnVideo*_test.cpp'),'<'))
# settings: the default settings in both forms
sx=open(root+'/core/testdata/SettingsDefault.xml','rb').read()
sh=hexfile(root+'/core/testdata/SettingsDefault.hex')
out('core','core_settings_fuzz',[sx,sh])
# io: the xml and binary goldens
out('io','wg_fuzz_io_xml',[open(f,'rb').read() for f in G(root+'/io/testdata/*.xml')])
bins=[]
for f in G(root+'/io/testdata/*.hex'):
    try: bins.append(hexfile(f))
    except Exception as e: print('skip',f,e)
out('io','wg_fuzz_io_binary',bins)
