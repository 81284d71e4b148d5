// The fields of a snapshot's records, each with its name, in the order of their bytes: one list
// that the encoder, the decoder and the checks of what a snapshot holds all walk. Each takes any
// record with the fields under these names (a Verlet has all of a point's), and calls
// visit(name, field) for every field.
// Reference: docs/physics.md.
#pragma once

namespace pondfall {

template <class Parameters, class Visit>
void parameterfields(Parameters& w, Visit&& visit) {
  visit("gravx", w.gravx);
  visit("gravy", w.gravy);
  visit("damping", w.damping);
  visit("contactpush", w.contactpush);
  visit("iterations", w.iterations);
  visit("maxdiameter", w.maxdiameter);
  visit("worldleft", w.worldleft);
  visit("worldright", w.worldright);
  visit("worldtop", w.worldtop);
  visit("worldbottom", w.worldbottom);
  visit("activeleft", w.activeleft);
  visit("activeright", w.activeright);
  visit("activetop", w.activetop);
  visit("activebottom", w.activebottom);
  visit("crossx", w.crossx);
  visit("crossy", w.crossy);
  visit("crossu", w.crossu);
  visit("crossv", w.crossv);
}

template <class Point, class Visit>
void pointfields(Point& p, Visit&& visit) {
  visit("X", p.X);
  visit("Y", p.Y);
  visit("OX", p.OX);
  visit("OY", p.OY);
  visit("VX", p.VX);
  visit("VY", p.VY);
  visit("Siz", p.Siz);
  visit("Collided", p.Collided);
  visit("ID", p.ID);
  visit("mass", p.mass);
  visit("active", p.active);
  visit("fricap", p.fricap);
  visit("friccr", p.friccr);
  visit("done", p.done);
  visit("hidden", p.hidden);
  visit("ghost", p.ghost);
  visit("angle", p.angle);
  visit("alph", p.alph);
  visit("sclx", p.sclx);
  visit("scly", p.scly);
  visit("r", p.r);
  visit("g", p.g);
  visit("b", p.b);
  visit("blendmode", p.blendmode);
}

template <class Constraint, class Visit>
void constraintfields(Constraint& c, Visit&& visit) {
  visit("v1", c.v1);
  visit("v2", c.v2);
  visit("Length", c.Length);
  visit("Elasticity", c.Elasticity);
  visit("hidden", c.hidden);
}

template <class Segment, class Visit>
void segmentfields(Segment& s, Visit&& visit) {
  visit("X1", s.X1);
  visit("Y1", s.Y1);
  visit("X2", s.X2);
  visit("Y2", s.Y2);
  visit("Friction", s.Friction);
  visit("v1", s.v1);
  visit("v2", s.v2);
  visit("flipped", s.flipped);
}

}  // namespace pondfall
