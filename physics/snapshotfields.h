// The fields of a world's records, each with its name and its role, in the order of their
// bytes: one list that the encoder, the decoder, the checksum, the checks of what a snapshot
// holds and the game's rewind all walk, so that a field added to a record is added here once.
// Each takes any record with the fields under these names (a Verlet has all of a point's, a
// World all of the parameters), and calls visit(name, field, role) for every field.
// Reference: docs/physics.md.
#pragma once

namespace pondfall {

// What a field is to a step: written by it (a step, or a hand that pulls a point, may change it
// in every step), read but never written by it, or only drawn.
enum class FieldRole { motion, body, look };

template <class Parameters, class Visit>
constexpr void parameterfields(Parameters& w, Visit&& visit) {
  visit("gravx", w.gravx, FieldRole::body);
  visit("gravy", w.gravy, FieldRole::body);
  visit("damping", w.damping, FieldRole::body);
  visit("contactpush", w.contactpush, FieldRole::body);
  visit("iterations", w.iterations, FieldRole::body);
  visit("maxdiameter", w.maxdiameter, FieldRole::body);
  visit("worldleft", w.worldleft, FieldRole::body);
  visit("worldright", w.worldright, FieldRole::body);
  visit("worldtop", w.worldtop, FieldRole::body);
  visit("worldbottom", w.worldbottom, FieldRole::body);
  visit("activeleft", w.activeleft, FieldRole::body);
  visit("activeright", w.activeright, FieldRole::body);
  visit("activetop", w.activetop, FieldRole::body);
  visit("activebottom", w.activebottom, FieldRole::body);
  visit("crossx", w.crossx, FieldRole::motion);
  visit("crossy", w.crossy, FieldRole::motion);
  visit("crossu", w.crossu, FieldRole::motion);
  visit("crossv", w.crossv, FieldRole::motion);
}

template <class Point, class Visit>
constexpr void pointfields(Point& p, Visit&& visit) {
  visit("X", p.X, FieldRole::motion);
  visit("Y", p.Y, FieldRole::motion);
  visit("OX", p.OX, FieldRole::motion);
  visit("OY", p.OY, FieldRole::motion);
  visit("VX", p.VX, FieldRole::motion);
  visit("VY", p.VY, FieldRole::motion);
  visit("Siz", p.Siz, FieldRole::body);
  visit("Collided", p.Collided, FieldRole::motion);
  visit("ID", p.ID, FieldRole::body);
  visit("mass", p.mass, FieldRole::body);
  visit("active", p.active, FieldRole::body);
  visit("fricap", p.fricap, FieldRole::motion);
  visit("friccr", p.friccr, FieldRole::body);
  visit("done", p.done, FieldRole::body);
  visit("hidden", p.hidden, FieldRole::look);
  visit("ghost", p.ghost, FieldRole::body);
  visit("angle", p.angle, FieldRole::look);
  visit("alph", p.alph, FieldRole::look);
  visit("sclx", p.sclx, FieldRole::look);
  visit("scly", p.scly, FieldRole::look);
  visit("r", p.r, FieldRole::look);
  visit("g", p.g, FieldRole::look);
  visit("b", p.b, FieldRole::look);
  visit("blendmode", p.blendmode, FieldRole::look);
}

template <class Constraint, class Visit>
constexpr void constraintfields(Constraint& c, Visit&& visit) {
  visit("v1", c.v1, FieldRole::body);
  visit("v2", c.v2, FieldRole::body);
  visit("Length", c.Length, FieldRole::body);
  visit("Elasticity", c.Elasticity, FieldRole::body);
  visit("hidden", c.hidden, FieldRole::look);
}

template <class Segment, class Visit>
constexpr void segmentfields(Segment& s, Visit&& visit) {
  visit("X1", s.X1, FieldRole::body);
  visit("Y1", s.Y1, FieldRole::body);
  visit("X2", s.X2, FieldRole::body);
  visit("Y2", s.Y2, FieldRole::body);
  visit("Friction", s.Friction, FieldRole::body);
  visit("v1", s.v1, FieldRole::body);
  visit("v2", s.v2, FieldRole::body);
  visit("flipped", s.flipped, FieldRole::body);
}

}  // namespace pondfall
