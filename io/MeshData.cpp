/*
 * Moves mesh records between an engine mesh, the record in memory and the XML or binary save
 * streams. Saving runs from BuildFrom to a Save overload; loading runs from a Load overload to
 * CreateMesh. The binary form carries no names, so a binary Load must read the same fields, in the
 * same order and types, as its Save wrote. XML children are matched by name, so their order is
 * free and an unknown child is skipped. The Convert overloads translate bone weights and
 * sub-meshes field by field between record and engine types.
 */
#include "io/MeshData.h"

#include "engine/core/Log.h"
#include "io/BinaryLoadStream.h"
#include "io/BinarySaveStream.h"
#include "io/IXmlElement.h"
#include "io/XmlLoadStream.h"
#include "io/XmlSaveStream.h"

namespace Tarvo::Framework::Modules {

using IO::BinaryLoadStream;
using IO::BinarySaveStream;
using IO::IXmlElement;
using IO::XmlLoadStream;
using IO::XmlSaveStream;

namespace {
// Entry i names the set that UvSets() returns at position i, so both lists must keep the same
// order and length. Channel 0 is "UV" without a digit and channel 7 is "UV8". These are also the
// XML element names: after a rename, saves already written would load without that set.
constexpr const char* kUvNames[8] = {"UV", "UV2", "UV3", "UV4", "UV5", "UV6", "UV7", "UV8"};
}  // namespace

// --- BoneWeight -------------------------------------------------------------

void MeshData::BoneWeight::Save(IXmlElement& e, XmlSaveStream& s) const {
  // The XML Load below looks for exactly these names; a name changed on one side only would leave
  // its field unread.
  e.AppendChild(s.Create("Weight0", Weight0));
  e.AppendChild(s.Create("Weight1", Weight1));
  e.AppendChild(s.Create("Weight2", Weight2));
  e.AppendChild(s.Create("Weight3", Weight3));
  e.AppendChild(s.Create("BoneIndex0", BoneIndex0));
  e.AppendChild(s.Create("BoneIndex1", BoneIndex1));
  e.AppendChild(s.Create("BoneIndex2", BoneIndex2));
  e.AppendChild(s.Create("BoneIndex3", BoneIndex3));
}

void MeshData::BoneWeight::Save(BinarySaveStream& s) const {
  s.Write(Weight0);
  s.Write(Weight1);
  s.Write(Weight2);
  s.Write(Weight3);
  s.Write(BoneIndex0);
  s.Write(BoneIndex1);
  s.Write(BoneIndex2);
  s.Write(BoneIndex3);
}

void MeshData::BoneWeight::Load(IXmlElement& e, XmlLoadStream& s) {
  // A missing child leaves its field as it was, so a partial element loaded into a fresh record
  // gives zeros for the rest. If a name occurs twice, the last one wins.
  for (IXmlElement& c : e.Children()) {
    const std::string& n = c.Name();
    if (n == "Weight0") Weight0 = s.ReadFloat(c);
    else if (n == "Weight1") Weight1 = s.ReadFloat(c);
    else if (n == "Weight2") Weight2 = s.ReadFloat(c);
    else if (n == "Weight3") Weight3 = s.ReadFloat(c);
    else if (n == "BoneIndex0") BoneIndex0 = s.ReadInt(c);
    else if (n == "BoneIndex1") BoneIndex1 = s.ReadInt(c);
    else if (n == "BoneIndex2") BoneIndex2 = s.ReadInt(c);
    else if (n == "BoneIndex3") BoneIndex3 = s.ReadInt(c);
  }
}

void MeshData::BoneWeight::Load(BinaryLoadStream& s) {
  // Each read moves the stream on, so these stay separate statements in saved order: four floats,
  // then four integers.
  Weight0 = s.ReadFloat();
  Weight1 = s.ReadFloat();
  Weight2 = s.ReadFloat();
  Weight3 = s.ReadFloat();
  BoneIndex0 = s.ReadInt();
  BoneIndex1 = s.ReadInt();
  BoneIndex2 = s.ReadInt();
  BoneIndex3 = s.ReadInt();
}

bool MeshData::BoneWeight::operator==(const BoneWeight& o) const {
  // Weights are compared exactly, with no tolerance, so a NaN weight makes a record unequal even
  // to itself.
  return Weight0 == o.Weight0 && Weight1 == o.Weight1 && Weight2 == o.Weight2 && Weight3 == o.Weight3 &&
         BoneIndex0 == o.BoneIndex0 && BoneIndex1 == o.BoneIndex1 && BoneIndex2 == o.BoneIndex2 &&
         BoneIndex3 == o.BoneIndex3;
}

// --- SubMesh ----------------------------------------------------------------

void MeshData::SubMesh::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("Bounds", Bounds));
  e.AppendChild(s.Create("Topology", Topology));
  e.AppendChild(s.Create("IndexStart", IndexStart));
  e.AppendChild(s.Create("IndexCount", IndexCount));
  e.AppendChild(s.Create("BaseVertex", BaseVertex));
  e.AppendChild(s.Create("FirstVertex", FirstVertex));
  e.AppendChild(s.Create("VertexCount", VertexCount));
}

void MeshData::SubMesh::Save(BinarySaveStream& s) const {
  s.Write(Bounds);
  s.Write(Topology);
  s.Write(IndexStart);
  s.Write(IndexCount);
  s.Write(BaseVertex);
  s.Write(FirstVertex);
  s.Write(VertexCount);
}

void MeshData::SubMesh::Load(IXmlElement& e, XmlLoadStream& s) {
  for (IXmlElement& c : e.Children()) {
    const std::string& n = c.Name();
    if (n == "Bounds") Bounds = s.ReadBounds(c);
    else if (n == "Topology") Topology = s.ReadInt(c);
    else if (n == "IndexStart") IndexStart = s.ReadInt(c);
    else if (n == "IndexCount") IndexCount = s.ReadInt(c);
    else if (n == "BaseVertex") BaseVertex = s.ReadInt(c);
    else if (n == "FirstVertex") FirstVertex = s.ReadInt(c);
    else if (n == "VertexCount") VertexCount = s.ReadInt(c);
  }
}

void MeshData::SubMesh::Load(BinaryLoadStream& s) {
  Bounds = s.ReadBounds();
  // Any number is accepted here; it becomes an engine topology only in Convert.
  Topology = s.ReadInt();
  IndexStart = s.ReadInt();
  IndexCount = s.ReadInt();
  BaseVertex = s.ReadInt();
  FirstVertex = s.ReadInt();
  VertexCount = s.ReadInt();
}

bool MeshData::SubMesh::operator==(const SubMesh& o) const {
  return Bounds.center.Equals(o.Bounds.center) && Bounds.extents.Equals(o.Bounds.extents) && Topology == o.Topology &&
         IndexStart == o.IndexStart && IndexCount == o.IndexCount && BaseVertex == o.BaseVertex &&
         FirstVertex == o.FirstVertex && VertexCount == o.VertexCount;
}

// --- MeshData ---------------------------------------------------------------

void MeshData::Save(IXmlElement& e, XmlSaveStream& s) const {
  e.AppendChild(s.Create("IndexFormat", IndexFormat));
  e.AppendChild(s.Create("Bindposes", Bindposes));
  e.AppendChild(s.Create("Bounds", Bounds));
  e.AppendChild(s.Create("Vertices", Vertices));
  e.AppendChild(s.Create("Normals", Normals));
  e.AppendChild(s.Create("Tangents", Tangents));
  const auto uvs = UvSets();
  for (std::size_t i = 0; i < uvs.size(); ++i) e.AppendChild(s.Create(kUvNames[i], *uvs[i]));
  e.AppendChild(s.Create("Colors", Colors));
  e.AppendChild(s.Create("Triangles", Triangles));
  e.AppendChild(s.Create("BoneWeights", BoneWeights));
  e.AppendChild(s.Create("SubMeshes", SubMeshes));
}

void MeshData::Save(BinarySaveStream& s) const {
  s.Write(IndexFormat);
  s.Write(Bindposes);
  s.Write(Bounds);
  s.Write(Vertices);
  s.Write(Normals);
  s.Write(Tangents);
  // All eight sets are written, empty ones too, because the binary Load reads eight arrays without
  // being told which are present.
  for (const auto* uv : UvSets()) s.Write(*uv);
  s.Write(Colors);
  s.Write(Triangles);
  s.Write(BoneWeights);
  s.Write(SubMeshes);
}

void MeshData::Load(IXmlElement& e, XmlLoadStream& s) {
  // These pointers lead into this record, so the loop at the end of the chain assigns straight to
  // UV through UV8.
  const auto uvs = UvSets();
  for (IXmlElement& c : e.Children()) {
    const std::string& n = c.Name();
    if (n == "IndexFormat") IndexFormat = s.ReadInt(c);
    else if (n == "Bindposes") Bindposes = s.ReadMatrix4x4Array(c);
    else if (n == "Bounds") Bounds = s.ReadBounds(c);
    else if (n == "Vertices") Vertices = s.ReadVector3Array(c);
    else if (n == "Normals") Normals = s.ReadVector3Array(c);
    else if (n == "Tangents") Tangents = s.ReadVector4Array(c);
    else if (n == "Colors") Colors = s.ReadColorArray(c);
    else if (n == "Triangles") Triangles = s.ReadIntArray(c);
    else if (n == "BoneWeights") BoneWeights = s.ReadSavableArray<BoneWeight>(c, &BoneWeight::CreateBoneWeight);
    else if (n == "SubMeshes") SubMeshes = s.ReadSavableArray<SubMesh>(c, &SubMesh::CreateSubMesh);
    else {
      // Reached when no fixed name matched. "UV3" equals entry 2 and fills UV3; a name that equals
      // no entry is ignored.
      for (std::size_t i = 0; i < uvs.size(); ++i) {
        if (n == kUvNames[i]) *uvs[i] = s.ReadVector2Array(c);
      }
    }
  }
}

void MeshData::Load(BinaryLoadStream& s) {
  // If a read throws, the fields before it have already been replaced, so a record whose load
  // failed holds a mix of loaded and earlier data.
  IndexFormat = s.ReadInt();
  Bindposes = s.ReadMatrix4x4Array();
  Bounds = s.ReadBounds();
  Vertices = s.ReadVector3Array();
  Normals = s.ReadVector3Array();
  Tangents = s.ReadVector4Array();
  for (auto* uv : UvSets()) *uv = s.ReadVector2Array();
  Colors = s.ReadColorArray();
  Triangles = s.ReadIntArray();
  BoneWeights = s.ReadSavableArray<BoneWeight>(&BoneWeight::CreateBoneWeight);
  SubMeshes = s.ReadSavableArray<SubMesh>(&SubMesh::CreateSubMesh);
}

// --- Mesh conversion --------------------------------------------------------

void MeshData::BuildFrom(const Engine::Mesh* mesh) {
  // The null test has to come first, since IsAlive() is called through the pointer. The method
  // returns nothing, so the warning is the only sign a caller gets.
  if (mesh == nullptr || !mesh->IsAlive()) {
    Engine::Log::Warning("missing mesh to save");
    return;
  }
  IndexFormat = static_cast<std::int32_t>(mesh->indexFormat());
  // From here to Triangles the streams are replaced even when the mesh's are empty, so old normals
  // do not survive, unlike the bone weights and sub-meshes further down.
  Bindposes = mesh->bindposes();
  Bounds = mesh->bounds();
  Vertices = mesh->vertices();
  Normals = mesh->normals();
  Tangents = mesh->tangents();
  const auto uvs = UvSets();
  // The position in UvSets() doubles as the engine's channel number: i = 4 copies channel 4 into
  // UV5.
  for (std::size_t i = 0; i < uvs.size(); ++i) *uvs[i] = mesh->GetUVs(static_cast<int>(i));
  Colors = mesh->colors();
  Triangles = mesh->triangles();
  if (!mesh->boneWeights().empty()) {
    // Clearing belongs inside the test; done before it, a mesh without weights would wipe the ones
    // the record holds.
    BoneWeights.clear();
    BoneWeights.reserve(mesh->boneWeights().size());
    for (const Engine::BoneWeight& w : mesh->boneWeights()) BoneWeights.push_back(Convert(w));
  }
  if (mesh->subMeshCount() > 0) {
    SubMeshes.clear();
    SubMeshes.reserve(static_cast<std::size_t>(mesh->subMeshCount()));
    // The engine's order is kept, so SubMeshes[i] stays the mesh's sub-mesh i.
    for (int i = 0; i < mesh->subMeshCount(); ++i) SubMeshes.push_back(Convert(mesh->GetSubMesh(i)));
  }
}

std::shared_ptr<Engine::Mesh> MeshData::CreateMesh() const {
  auto mesh = std::make_shared<Engine::Mesh>();
  // The cast takes any number; one the mesh does not know, such as 2, ends in its
  // ArgumentException.
  mesh->SetIndexFormat(static_cast<Engine::IndexFormat>(IndexFormat));
  mesh->SetBounds(Bounds);
  if (!Bindposes.empty()) mesh->SetBindposes(Bindposes);
  // Vertices go in ahead of the data that is checked against them. With three vertices, a triangle
  // index of 3 or a list of one normal is refused.
  if (!Vertices.empty()) mesh->SetVertices(Vertices);
  if (!Normals.empty()) mesh->SetNormals(Normals);
  if (!Tangents.empty()) mesh->SetTangents(Tangents);
  const auto uvs = UvSets();
  for (std::size_t i = 0; i < uvs.size(); ++i) {
    if (!uvs[i]->empty()) mesh->SetUVs(static_cast<int>(i), *uvs[i]);
  }
  if (!Colors.empty()) mesh->SetColors(Colors);
  if (!Triangles.empty()) mesh->SetTriangles(Triangles);
  if (!BoneWeights.empty()) {
    std::vector<Engine::BoneWeight> weights;
    weights.reserve(BoneWeights.size());
    for (const BoneWeight& w : BoneWeights) weights.push_back(Convert(w));
    // The converted weights are gathered in a local list first, so the mesh receives them in one
    // call.
    mesh->SetBoneWeights(std::move(weights));
  }
  // Sub-meshes follow the triangles because their ranges point into that index list: a range of 4
  // over a list of 3 indices is refused.
  if (!SubMeshes.empty()) {
    std::vector<Engine::SubMeshDescriptor> descriptors;
    descriptors.reserve(SubMeshes.size());
    for (const SubMesh& s : SubMeshes) descriptors.push_back(Convert(s));
    mesh->SetSubMeshes(std::move(descriptors));
  }
  mesh->Optimize();
  return mesh;
}

MeshData::BoneWeight MeshData::Convert(const Engine::BoneWeight& w) {
  BoneWeight r;
  // Weights are copied as they stand, neither sorted nor scaled to a sum of 1, so converting back
  // gives the same values.
  r.Weight0 = w.weight0;
  r.Weight1 = w.weight1;
  r.Weight2 = w.weight2;
  r.Weight3 = w.weight3;
  r.BoneIndex0 = w.boneIndex0;
  r.BoneIndex1 = w.boneIndex1;
  r.BoneIndex2 = w.boneIndex2;
  r.BoneIndex3 = w.boneIndex3;
  return r;
}

Engine::BoneWeight MeshData::Convert(const BoneWeight& w) {
  Engine::BoneWeight r;
  r.weight0 = w.Weight0;
  r.weight1 = w.Weight1;
  r.weight2 = w.Weight2;
  r.weight3 = w.Weight3;
  r.boneIndex0 = w.BoneIndex0;
  r.boneIndex1 = w.BoneIndex1;
  r.boneIndex2 = w.BoneIndex2;
  r.boneIndex3 = w.BoneIndex3;
  return r;
}

MeshData::SubMesh MeshData::Convert(const Engine::SubMeshDescriptor& d) {
  SubMesh r;
  r.Bounds = d.bounds;
  // The engine's enum is stored by its number, so Lines is saved as 3 and LineStrip as 4.
  r.Topology = static_cast<std::int32_t>(d.topology);
  r.IndexStart = d.indexStart;
  r.IndexCount = d.indexCount;
  r.BaseVertex = d.baseVertex;
  r.FirstVertex = d.firstVertex;
  r.VertexCount = d.vertexCount;
  return r;
}

Engine::SubMeshDescriptor MeshData::Convert(const SubMesh& s) {
  Engine::SubMeshDescriptor r;
  r.bounds = s.Bounds;
  // Unknown kinds pass through; the mesh refuses them when they are set.
  r.topology = static_cast<Engine::MeshTopology>(s.Topology);
  // Start and count are measured in indices, not triangles: two triangles at the front of the list
  // are start 0, count 6.
  r.indexStart = s.IndexStart;
  r.indexCount = s.IndexCount;
  r.baseVertex = s.BaseVertex;
  r.firstVertex = s.FirstVertex;
  r.vertexCount = s.VertexCount;
  return r;
}

}  // namespace Tarvo::Framework::Modules
