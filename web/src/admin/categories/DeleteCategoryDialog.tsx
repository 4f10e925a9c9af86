// The confirmation of a category's deletion; a failure leaves the category and the dialog.

import { useMutation, useQueryClient } from "@tanstack/react-query";
import { toast } from "../../kit/toast";
import { AlertDialog, AlertDialogContent, AlertDialogDescription, AlertDialogFooter, AlertDialogHeader, AlertDialogTitle } from "../../kit/ui/alert-dialog";
import { Button } from "../../kit/ui/button";
import { serverMessage } from "../shared/serverMessage";
import { deleteCategory, type ModelCategory } from "./categoriesApi";

export function DeleteCategoryDialog({ category, onClose }: { category: ModelCategory | null; onClose: () => void }) {
  const queryClient = useQueryClient();
  const remove = useMutation({
    mutationFn: (id: number) => deleteCategory(queryClient, id),
    onSuccess: () => {
      toast.success("Categoria excluída");
      onClose();
    },
    onError: (error) => void toast.error(serverMessage(error) ?? "Erro ao excluir"),
  });

  return (
    <AlertDialog open={category !== null} onOpenChange={(open) => !open && !remove.isPending && onClose()}>
      {category && (
        <AlertDialogContent>
          <AlertDialogHeader>
            <AlertDialogTitle>{`Excluir categoria "${category.name}"?`}</AlertDialogTitle>
            <AlertDialogDescription>Essa ação é permanente. Modelos associados perderão essa categoria.</AlertDialogDescription>
          </AlertDialogHeader>
          <AlertDialogFooter>
            <Button type="button" variant="outline" disabled={remove.isPending} onClick={onClose}>
              Cancelar
            </Button>
            <Button type="button" variant="destructive" disabled={remove.isPending} onClick={() => remove.mutate(category.id)}>
              Excluir
            </Button>
          </AlertDialogFooter>
        </AlertDialogContent>
      )}
    </AlertDialog>
  );
}
