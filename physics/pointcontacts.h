// The first phase of a step: integration of the active points inside the active region, each
// followed at once by its contacts with the points that have not been integrated yet.
// Reference: docs/physics.md.
#pragma once

namespace pondfall {

struct World;

int movepoints(World& world);
int movepoints();  // the default world's

}  // namespace pondfall
