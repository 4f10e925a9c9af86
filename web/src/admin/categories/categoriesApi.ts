// The template categories: one list, read by the users' template pages too, and changes sent
// as multipart forms, an update being a POST with `_method` "PUT".

import { queryOptions, type QueryClient } from "@tanstack/react-query";
import { adminHttpClient } from "../adminHttpClient";
import { ADMIN_QUERY_ROOT } from "../adminQueries";
import { listOf } from "../shared/listAnswer";

export interface ModelCategory {
  id: number;
  name: string;
  slug?: string | null;
  color?: string | null;
  created_at?: string | null;
}

export interface CategoryFields {
  name: string;
  color: string;
}

export const CATEGORIES_KEY = [ADMIN_QUERY_ROOT, "model-categories"] as const;
const ADMIN_CATEGORIES_PATH = "/admin/environment-model-categories";

export function categoriesQuery() {
  return queryOptions({
    queryKey: CATEGORIES_KEY,
    queryFn: () => adminHttpClient.get<unknown>("/environment-model-categories").then((answer) => listOf<ModelCategory>(answer.data)),
    staleTime: 30_000,
  });
}

function categoryForm({ name, color }: CategoryFields, method?: "PUT"): FormData {
  const form = new FormData();
  if (method) form.append("_method", method);
  form.append("name", name.trim());
  form.append("color", color);
  return form;
}

// The client then sends the form as it is, the boundary set by the browser.
const MULTIPART = { headers: { "Content-Type": "multipart/form-data" } };

/** Creates the category, or updates the one with `id`, then refetches the list. */
export async function saveCategory(queryClient: QueryClient, fields: CategoryFields, id?: number): Promise<void> {
  if (id === undefined) await adminHttpClient.post(ADMIN_CATEGORIES_PATH, categoryForm(fields), MULTIPART);
  else await adminHttpClient.post(`${ADMIN_CATEGORIES_PATH}/${id}`, categoryForm(fields, "PUT"), MULTIPART);
  await queryClient.invalidateQueries({ queryKey: CATEGORIES_KEY });
}

export async function deleteCategory(queryClient: QueryClient, id: number): Promise<void> {
  await adminHttpClient.delete(`${ADMIN_CATEGORIES_PATH}/${id}`);
  await queryClient.invalidateQueries({ queryKey: CATEGORIES_KEY });
}

/** Categories whose name or slug holds the search, case ignored. */
export function matchingCategories(categories: readonly ModelCategory[], search: string): ModelCategory[] {
  const wanted = search.trim().toLowerCase();
  if (!wanted) return [...categories];
  return categories.filter((category) => [category.name, category.slug].some((text) => text?.toLowerCase().includes(wanted)));
}
