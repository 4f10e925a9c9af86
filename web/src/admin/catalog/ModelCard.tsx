// A template of the catalogue: its cover or initials, categories, name, description and
// visibility. Only pending templates open their detail.

import { useState } from "react";
import { Link } from "react-router";
import type { EnvironmentModel } from "../../environments/environmentTemplates";
import { CategoryChips } from "./CategoryChips";
import { modelCategories, modelInitials } from "./modelFaces";

function Cover({ model }: { model: EnvironmentModel }) {
  const [failed, setFailed] = useState(false);
  const picture = model.thumbnail ?? model.thumbnail_url;
  if (picture && !failed) return <img src={picture} alt="" className="h-28 w-full rounded-md object-cover" onError={() => setFailed(true)} />;
  return <div className="flex h-28 w-full items-center justify-center rounded-md bg-muted text-2xl font-semibold text-muted-foreground">{modelInitials(model.name)}</div>;
}

function CardBody({ model }: { model: EnvironmentModel }) {
  return (
    <>
      <Cover model={model} />
      <CategoryChips categories={modelCategories(model)} />
      <p className="font-medium">{model.name || "--"}</p>
      {model.description && <p className="line-clamp-2 text-sm text-muted-foreground">{model.description}</p>}
      <p className="text-xs text-muted-foreground">{model.public ? "Público" : "Privado"}</p>
    </>
  );
}

const CARD = "flex flex-col gap-2 rounded-lg border p-3 text-left";

export function ModelCard({ model, opens }: { model: EnvironmentModel; opens: boolean }) {
  return (
    <li>
      {opens ? (
        <Link to={`/admin/models/catalog/${model.id}`} className={`${CARD} transition-colors hover:bg-accent`}>
          <CardBody model={model} />
        </Link>
      ) : (
        <div className={CARD}>
          <CardBody model={model} />
        </div>
      )}
    </li>
  );
}
