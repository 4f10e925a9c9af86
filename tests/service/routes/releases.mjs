// The latest published desktop release per platform target (fixtures' `releases`). Public:
// the desktop client asks it, signed in or not, whether an offered version is critical.

export function releaseRoutes(router) {
  router.get("/releases/latest", ({ state }) => ({ status: 200, body: state.releases }));
}
