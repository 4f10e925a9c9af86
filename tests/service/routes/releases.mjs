// The console's desktop releases, and "/releases/latest", public: the desktop client asks it,
// signed in or not, whether an offered version is critical. The stand-in is also the update
// server of the builds made for it, and offers no update there: a test that serves one runs
// an update server of its own.

import { HttpError } from "../lib/http.mjs";
import { pagedAnswer } from "../lib/paging.mjs";
import { byVersionThenId, compareVersions, highestPublished, latestReleases } from "../lib/releases.mjs";
import { forStaff } from "./admin.mjs";

function isPublishable(state, release) {
  if (release.status !== "draft" || release.assets.length === 0) return false;
  const highest = highestPublished(state);
  return highest === null || compareVersions(release.version, highest) > 0;
}

function changeRelease(state, release, body) {
  const { status, is_critical: isCritical } = body ?? {};
  if (status !== undefined && status !== "published") throw new HttpError(422, { message: "status: only \"published\"" });
  if (isCritical !== undefined && typeof isCritical !== "boolean") throw new HttpError(422, { message: "is_critical: true or false" });
  if (status === undefined && isCritical === undefined) throw new HttpError(422, { message: "Nada a alterar." });
  if (status === "published" && !isPublishable(state, release)) {
    throw new HttpError(422, { message: "Só um rascunho com assets e versão acima da última publicada pode ser publicado." });
  }
  if (status === undefined && release.status === "draft") throw new HttpError(422, { message: "Um rascunho não pode ser marcado como crítico." });
  if (status === "published") {
    release.status = "published";
    release.published_at = new Date().toISOString();
  }
  if (isCritical !== undefined) release.is_critical = isCritical;
}

export function releaseRoutes(router) {
  router.get("/releases/latest", ({ state }) => ({ status: 200, body: latestReleases(state) }));
  router.get("/desktop/updates/:platform/:version", () => ({ status: 204 }));

  router.get(
    "/admin/releases",
    forStaff(({ state, query }) => ({ status: 200, body: pagedAnswer([...state.releases].sort(byVersionThenId), query) })),
  );

  router.patch(
    "/admin/releases/:id",
    forStaff(({ state, params, body }) => {
      const release = state.releases.find((candidate) => String(candidate.id) === params.id);
      if (!release) throw new HttpError(404, { message: "Release não encontrada." });
      changeRelease(state, release, body);
      return { status: 200, body: { data: release } };
    }),
  );
}
