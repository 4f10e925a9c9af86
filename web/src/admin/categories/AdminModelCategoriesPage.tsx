// "/admin/models/categories": the template categories, searched by name or slug, created,
// edited and deleted through their dialogs.

import { useQuery } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import { useState } from "react";
import { PageShell } from "../../kit/page/PageShell";
import { Button } from "../../kit/ui/button";
import { Input } from "../../kit/ui/input";
import { Table, TableBody, TableCell, TableRow } from "../../kit/ui/table";
import { ColumnHeads } from "../shared/ColumnHeads";
import { LoadFailure } from "../shared/LoadFailure";
import { RowsSkeleton } from "../shared/skeletons";
import { dateTimeText, NO_VALUE } from "../shared/shownDates";
import { categoriesQuery, matchingCategories, type ModelCategory } from "./categoriesApi";
import { CategoryDialog, type CategoryTarget } from "./CategoryDialog";
import { CopyIdButton } from "./CopyIdButton";
import { DeleteCategoryDialog } from "./DeleteCategoryDialog";

const COLUMNS = ["ID", "Título", "Slug", "Criada em", "Cor", "Ações"];

interface RowActions {
  onEdit: (category: ModelCategory) => void;
  onDelete: (category: ModelCategory) => void;
}

function ColourCell({ color }: { color: string | null | undefined }) {
  if (!color) return <>{NO_VALUE}</>;
  return (
    <span className="flex items-center gap-2 font-mono text-xs">
      <span aria-hidden className="size-4 rounded-sm border" style={{ backgroundColor: color }} />
      {color}
    </span>
  );
}

function CategoryRow({ category, onEdit, onDelete }: RowActions & { category: ModelCategory }) {
  return (
    <TableRow>
      <TableCell>
        <span className="flex items-center gap-1 font-mono text-xs">
          {category.id}
          <CopyIdButton id={category.id} />
        </span>
      </TableCell>
      <TableCell className="font-medium">{category.name}</TableCell>
      <TableCell className="text-muted-foreground">{category.slug || NO_VALUE}</TableCell>
      <TableCell>{dateTimeText(category.created_at)}</TableCell>
      <TableCell>
        <ColourCell color={category.color} />
      </TableCell>
      <TableCell className="text-right">
        <Button type="button" variant="ghost" size="sm" onClick={() => onEdit(category)}>
          Editar
        </Button>
        <Button type="button" variant="ghost" size="sm" className="text-destructive" onClick={() => onDelete(category)}>
          Excluir
        </Button>
      </TableCell>
    </TableRow>
  );
}

function CategoryTable({ categories, ...actions }: RowActions & { categories: ModelCategory[] }) {
  return (
    <Table>
      <ColumnHeads columns={COLUMNS} />
      <TableBody>
        {categories.map((category) => (
          <CategoryRow key={category.id} category={category} {...actions} />
        ))}
      </TableBody>
    </Table>
  );
}

function EmptyCategories({ searching }: { searching: boolean }) {
  return (
    <div className="flex flex-col items-center gap-1 py-10 text-center text-sm">
      <p className="font-medium">{searching ? "Nenhum resultado" : "Nenhuma categoria"}</p>
      {!searching && <p className="text-muted-foreground">Use "Nova categoria" para criar a primeira.</p>}
    </div>
  );
}

export function AdminModelCategoriesPage() {
  const categories = useQuery(categoriesQuery());
  const [search, setSearch] = useState("");
  const [editing, setEditing] = useState<CategoryTarget | null>(null);
  const [deleting, setDeleting] = useState<ModelCategory | null>(null);
  const shown = matchingCategories(categories.data ?? [], search);

  let list;
  if (categories.data === undefined && categories.isError) list = <LoadFailure message="Falha ao carregar categorias." onRetry={() => void categories.refetch()} />;
  else if (categories.data === undefined) list = <RowsSkeleton rows={6} />;
  else if (shown.length === 0) list = <EmptyCategories searching={search.trim() !== ""} />;
  else list = <CategoryTable categories={shown} onEdit={(category) => setEditing({ mode: "edit", category })} onDelete={setDeleting} />;

  const searchField = (
    <Input type="search" aria-label="Buscar categoria" placeholder="Buscar categoria..." className="h-8 w-56" value={search} onChange={(event) => setSearch(event.target.value)} />
  );

  return (
    <PageShell documentTitle="Categorias" title="Categorias" hideSearch headerRight={searchField}>
      <div className="flex flex-col gap-4 p-4 md:p-6">
        <div className="flex flex-wrap items-center justify-between gap-3">
          <p className="text-sm text-muted-foreground">Gerencie as categorias usadas nos modelos do catálogo.</p>
          <Button type="button" size="sm" onClick={() => setEditing({ mode: "create" })}>
            <Plus aria-hidden />
            Nova categoria
          </Button>
        </div>
        {list}
      </div>
      <CategoryDialog target={editing} onClose={() => setEditing(null)} />
      <DeleteCategoryDialog category={deleting} onClose={() => setDeleting(null)} />
    </PageShell>
  );
}
